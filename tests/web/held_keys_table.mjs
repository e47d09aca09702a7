// The table of key sequences a held key is told by (flow_test.mjs sends them over the DevTools
// protocol in Chromium, engines_test.mjs dispatches them in the page in each engine).
//
// A held key acts once by the key's own state: a keydown with no keyup of the same key since its
// last keydown is a repeat, marked or not (Chromium passes a held key's repeats on unmarked
// behind an input method); the input method's keydown (Process, 229) is the press of the key
// it came from; another key's press, the page losing the keys or its tab hidden end the hold.
// A keyup may never come (Chromium keeps back the one of the Enter that made the input method
// commit, IBus under GTK 4 loses some): the first unmarked keydown of a key since its press is a
// new press when it comes sooner than a key repeats, else Enter waits for its keyup, a repeat,
// another key or a click to tell; a keydown long after the key's last one is a new press.
// Firefox may hand on a hold's last repeat after its release: an unmarked keydown within a few
// ms of the keyup acts on its own keyup, which such a repeat never has. The input method's keyup
// (Process, 229) is no release: the input method still holds keydowns of the key, and hands the
// release on again after them. Pupils roll from one key
// into the next and double-tap: the rows of a digit (5) going down before Enter is up, and of
// Enter twice within 40 to 80 ms, give what the desktop gives.
//
// Each row starts with Text1 confirmed and Text2 typed, and counts how far its Enters went:
// 1 confirms Text2, 2 judges (○), 3 poses the next question.
export const keyEvents = {
  Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 },
  Process: { key: 'Process', code: 'Enter', windowsVirtualKeyCode: 229 },
  // The input method's keydown for a digit, which starts a composition.
  Process5: { key: 'Process', code: 'Digit5', windowsVirtualKeyCode: 229 },
  Digit5: { key: '5', code: 'Digit5', windowsVirtualKeyCode: 53 },
  // WebKitGTK's, which names no key.
  Unidentified: { key: 'Unidentified', code: '', windowsVirtualKeyCode: 229 },
  Shift: { key: 'Shift', code: 'ShiftLeft', windowsVirtualKeyCode: 16 },
  Escape: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
};
export const acted = [
  ['Text2', '', '第1問'],
  ['Command2', '', '第1問'],
  ['Command1', '○', '第1問'],
  ['Text1', '', '第2問'],
];
// Steps: KEY a press, KEY* a press marked repeat, /KEY a release, blur (the window's),
// hidden (the tab's), mousedown (on the panel). After a step, +N: N ms after the step before
// (waited for, so that the page's own clock sees it too, and in the event's time; 0 when not
// given); @0: the event stamped 0, @old: stamped with the time of the keydown before it, as
// Chromium and WebKitGTK stamp the first plain keydowns after the input method commits; @last:
// stamped with the time of the step before it, as Firefox's times rounded to the millisecond can
// be. A held key repeats after 250 ms, every 40 ms.
export const heldSequences = [
  // [name, steps, acts]
  ['one press', ['Enter', '/Enter+80'], 1],
  ['two presses', ['Enter', '/Enter+80', 'Enter+150', '/Enter+80'], 2],
  ['held, its repeats marked', ['Enter', 'Enter*+250', 'Enter*+40', '/Enter+20'], 1],
  ['held, its repeats unmarked', ['Enter', 'Enter+250', 'Enter+40', '/Enter+20'], 1],
  ['held, some repeats unmarked',
    ['Enter', 'Enter*+250', 'Enter+40', 'Enter*+40', '/Enter+20'], 1],
  ['repeats alone, marked', ['Enter*', 'Enter*+40', '/Enter+20'], 0],
  ['held, no keyup, then again', ['Enter', 'Enter+250', 'Enter+40'], 1],
  ['committed by the input method, then held',
    ['Process', 'Enter+250@old', 'Enter+40@old', '/Enter+20'], 0],
  ['committed by the input method, then pressed', ['Process', '/Enter+80', 'Enter+150', '/Enter+80'],
    1],
  ['committed, its keyup kept back, then pressed',
    ['Process', 'Enter+400@old', '/Enter+80'], 1],
  ['committed, its keyup kept back, then pressed twice',
    ['Process', 'Enter+400@old', '/Enter+80', 'Enter+150@old', '/Enter+80'], 2],
  ['committed, then held, its repeats marked',
    ['Process', 'Enter*+250', 'Enter*+40', '/Enter+20'], 0],
  ['committed where no key is named, then held',
    ['Unidentified', 'Enter+250', 'Enter*+40', '/Enter+20'], 0],
  ['committed where no key is named, then pressed', ['Unidentified', 'Enter+400', '/Enter+80'], 1],
  ['composing where no key is named, Escape let go, then Enter held',
    ['Unidentified', '/Escape+80', 'Enter+150', 'Enter*+250', 'Enter*+40', '/Enter+20'], 1],
  ['committed, its keyup kept back, then Shift and Enter',
    ['Process', 'Shift+400', '/Shift+80', 'Enter+150', '/Enter+80'], 1],
  ['released, then at once held, its repeats marked',
    ['Enter', '/Enter+80', 'Enter+1', 'Enter*+250', 'Enter*+40', '/Enter+20'], 2],
  ['released, then at once held, its repeats unmarked',
    ['Enter', '/Enter+80', 'Enter+1', 'Enter+250', 'Enter+40', '/Enter+20'], 2],
  ['released, Shift pressed between',
    ['Enter', '/Enter+80', 'Shift+1', '/Shift+80', 'Enter+1', '/Enter+80'], 2],
  ['no keyup seen, Shift pressed between', ['Enter', 'Shift+150', '/Shift+80', 'Enter+150', '/Enter+80'],
    2],
  ['no keyup seen, the page left and come back to', ['Enter', 'blur', 'Enter+150', '/Enter+80'], 2],
  ['no keyup seen, the tab hidden', ['Enter', 'hidden', 'Enter+150', '/Enter+80'], 2],
  ['committed, held, its last repeat after its release',
    ['Process', 'Enter*+250', '/Enter+40', 'Enter+1'], 0],
  ['committed, held, its last repeat after its release with the release\'s time',
    ['Process', 'Enter*+250', '/Enter+40', 'Enter+1@last'], 0],
  ['committed, held, its last repeat after its release, then pressed',
    ['Process', 'Enter*+250', '/Enter+40', 'Enter+1', 'Enter+300', '/Enter+80'], 1],
  ['committed, held, its last repeat after its release, then committed again',
    ['Process', 'Enter*+250', '/Enter+40', 'Enter+1', 'Process+500', '/Enter+80'], 0],
  ['held, its last repeat after its release, then Shift and Enter',
    ['Enter', 'Enter*+250', '/Enter+40', 'Enter+1', 'Shift+300', '/Shift+80', 'Enter+150',
      '/Enter+80'], 2],
  // Firefox under IBus passes a key's release on early, as the input method's (Process, 229),
  // while the input method still holds keydowns of the key; it hands those on later, unmarked,
  // however late, and then the release again as the key's own keyup.
  ['committed, held, its last repeat held back past its release',
    ['Process', 'Enter*+250', 'Enter*+40', '/Process+40', 'Enter+2', '/Enter+3'], 0],
  ['committed, held, its last repeats held back long past its release',
    ['Process', 'Enter*+250', 'Enter*+40', '/Process+40', 'Enter+600', 'Enter+2', '/Enter+2'], 0],
  ['committed, held, its last repeat held back past its release, then pressed at once',
    ['Process', 'Enter*+250', 'Enter*+40', '/Process+40', 'Enter+2', '/Enter+3', 'Enter+40',
      '/Enter+80'], 1],
  ['committed, held, let go and pressed again at once, both releases passed on early',
    ['Process', 'Enter*+250', 'Enter*+40', '/Process+30', '/Process+50', 'Enter+30', '/Enter+2',
      'Enter+2', '/Enter+3'], 1],
  ['held just past the repeat delay, its one repeat held back past its release',
    ['Enter', '/Process+270', 'Enter+40', '/Enter+2'], 1],
  ['committed, then a press held back past its release',
    ['Process', '/Enter+60', '/Process+300', 'Enter+5', '/Enter+2'], 1],
  // Chromium under IBus passes on the input method's keydown of the commit twice now and then.
  ['committed, the input method\'s keydown passed on twice, then pressed',
    ['Process', 'Process+24', 'Enter+55', '/Enter+17'], 1],
  ['committed, the input method\'s keydown passed on twice, then held',
    ['Process', 'Process+24', 'Enter+250', 'Enter+40', '/Enter+20'], 0],
  // Human rhythms: the next key down before the last is up, quick double taps.
  ['committed, its keyup kept back, Enter rolling into 5',
    ['Process', 'Enter+100@old', 'Process5+45', '/Enter+30', '/Digit5+30'], 1],
  ['committed, its keyup kept back, Enter pressed a while after and rolling into 5',
    ['Process', 'Enter+400@old', 'Process5+45', '/Enter+30', '/Digit5+30'], 1],
  ['committed, its keyup kept back, Enter pressed a while after, a click before it is up',
    ['Process', 'Enter+400@old', 'mousedown+45', '/Enter+30'], 1],
  // A click alone tells the waiting Enter a press, its keyup never seen.
  ['committed, its keyup kept back, Enter pressed a while after, then a click',
    ['Process', 'Enter+400@old', 'mousedown+200'], 1],
  // A keyup lost on the way (IBus under GTK 4 loses some): the next press of the key is a press,
  // however soon, and a hold repeats at a steady pace.
  ['its keyup lost, then pressed at once', ['Enter', 'Enter+150', '/Enter+80'], 2],
  ['its keyup lost, then pressed a while after', ['Enter', 'Enter+700', '/Enter+80'], 2],
  ['its keyup lost, then pressed a while after, its keyup lost too, then a click',
    ['Enter', 'Enter+700', 'mousedown+200'], 2],
  ['its keyup lost, then pressed a while after rolling into 5',
    ['Enter', 'Enter+700', 'Digit5+40', '/Enter+30', '/Digit5+30'], 2],
  ['held, its keyup lost, then pressed',
    ['Enter', 'Enter+250', 'Enter+40', 'Enter+600', '/Enter+80'], 2],
  ['committed, Enter stamped 0 rolling into 5',
    ['Unidentified', '/Enter+60', 'Enter+100@0', 'Unidentified+45', '/Enter+30', '/Digit5+30'], 1],
  ['committed, Enter stamped 0 let go, the input method\'s keydown for 5 before its keyup',
    ['Unidentified', '/Enter+60', 'Enter+100@0', 'Unidentified+80', '/Enter+1', '/Digit5+50'], 1],
  ['committed, then a quick double Enter',
    ['Process', '/Enter+60', 'Enter+300', '/Enter+70', 'Enter+40', '/Enter+60'], 2],
  ['committed, its keyup kept back, then a quick double Enter',
    ['Process', 'Enter+300@old', '/Enter+70', 'Enter+40@old', '/Enter+60'], 2],
  ['committed and confirmed by a quick double tap rolling into 5',
    ['Process', '/Enter+60', 'Enter+40', 'Process5+40', '/Enter+30', '/Digit5+30'], 1],
  ['committed and confirmed by a quick double tap, its keyup kept back, rolling into 5',
    ['Process', 'Enter+100@old', 'Process5+40', '/Enter+30', '/Digit5+30'], 1],
];

// The steps of a row with their times: `at` ms after the first step, and `time`, the event's time
// as ms after the first step too, or null where it is stamped 0.
export function timed(steps) {
  let at = 0;
  let lastDown = 0;
  let last = 0;
  return steps.map((step) => {
    const [, up, name, marked, wait = '0', stamp] =
      step.match(/^(\/?)(\w+)(\*?)(?:\+(\d+))?(?:@(0|old|last))?$/);
    at += Number(wait);
    const stamps = { 0: null, old: lastDown, last };
    const time = stamp === undefined ? at : stamps[stamp];
    if (!up) {
      lastDown = time;
    }
    last = time;
    return { name, up: up === '/', marked: marked === '*', at, time };
  });
}

// In the page: dispatches the timed `steps` as events made by the page (the browser's own
// handling of a key does not follow them, the page's does), each key to the element with the
// focus, each at its time from now on.
export async function dispatchKeys(steps, keyEvents) {
  const start = performance.now();
  for (const step of steps) {
    const due = start + step.at;
    while (performance.now() < due) {
      await new Promise((resolve) => setTimeout(resolve, due - performance.now()));
    }
    if (step.name === 'blur') {
      window.dispatchEvent(new FocusEvent('blur'));
    } else if (step.name === 'hidden') {
      // As a switch to another app hides the tab, the focus staying put; headless Chromium never
      // hides a page by itself.
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      delete document.visibilityState;
    } else if (step.name === 'mousedown') {
      document.getElementById('Label1').dispatchEvent(new MouseEvent('mousedown', {
        bubbles: true, cancelable: true, composed: true,
      }));
    } else {
      const { key, code, windowsVirtualKeyCode: keyCode } = keyEvents[step.name];
      const event = new KeyboardEvent(step.up ? 'keyup' : 'keydown', {
        key, code, keyCode, repeat: step.marked, isComposing: keyCode === 229,
        bubbles: true, cancelable: true, composed: true,
      });
      Object.defineProperty(event, 'timeStamp', { value: step.time === null ? 0 : start + step.time });
      document.activeElement.dispatchEvent(event);
    }
  }
}
