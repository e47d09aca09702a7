// The table of key sequences a held key is told by (flow_test.mjs sends them over the DevTools
// protocol in Chromium, engines_test.mjs dispatches them in the page in each engine).
//
// A held key acts once by the key's own state: a keydown with no keyup of the same key since its
// last keydown is a repeat, marked or not (Chromium passes a held key's repeats on unmarked
// behind an input method); the input method's keydown (Process, 229) is the press of the key
// it came from; another key's press, the page losing the keys or its tab hidden end the hold.
// Chromium keeps back the keyup of the Enter that made the input method commit: an unmarked
// Enter after it acts on its release, unless a repeat comes first. Firefox may hand on a hold's
// last repeat after its release: an unmarked keydown at once after the keyup acts on its own
// keyup, which such a repeat never has.
// Each row starts with Text1 confirmed and Text2 typed, and counts how far its Enters went:
// 1 confirms Text2, 2 judges (○), 3 poses the next question.
export const keyEvents = {
  Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 },
  Process: { key: 'Process', code: 'Enter', windowsVirtualKeyCode: 229 },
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
export const heldSequences = [
  // [name, steps (KEY a press, KEY* a press marked repeat, /KEY a release, blur, hidden), acts]
  ['one press', ['Enter', '/Enter'], 1],
  ['two presses', ['Enter', '/Enter', 'Enter', '/Enter'], 2],
  ['held, its repeats marked', ['Enter', 'Enter*', 'Enter*', '/Enter'], 1],
  ['held, its repeats unmarked', ['Enter', 'Enter', 'Enter', '/Enter'], 1],
  ['held, some repeats unmarked', ['Enter', 'Enter*', 'Enter', 'Enter*', '/Enter'], 1],
  ['repeats alone, marked', ['Enter*', 'Enter*', '/Enter'], 0],
  ['held, no keyup, then again', ['Enter', 'Enter', 'Enter'], 1],
  ['committed by the input method, then held', ['Process', 'Enter', 'Enter', '/Enter'], 0],
  ['committed by the input method, then pressed', ['Process', '/Enter', 'Enter', '/Enter'], 1],
  ['committed, its keyup kept back, then pressed', ['Process', 'Enter', '/Enter'], 1],
  ['committed, its keyup kept back, then pressed twice',
    ['Process', 'Enter', '/Enter', 'Enter', '/Enter'], 2],
  ['committed, then held, its repeats marked', ['Process', 'Enter*', 'Enter*', '/Enter'], 0],
  ['committed where no key is named, then held', ['Unidentified', 'Enter', 'Enter*', '/Enter'], 0],
  ['committed where no key is named, then pressed', ['Unidentified', 'Enter', '/Enter'], 1],
  ['composing where no key is named, Escape let go, then Enter held',
    ['Unidentified', '/Escape', 'Enter', 'Enter*', 'Enter*', '/Enter'], 1],
  ['committed, its keyup kept back, then Shift and Enter',
    ['Process', 'Shift', '/Shift', 'Enter', '/Enter'], 1],
  ['released, then at once held, its repeats marked',
    ['Enter', '/Enter', 'Enter', 'Enter*', 'Enter*', '/Enter'], 2],
  ['released, then at once held, its repeats unmarked',
    ['Enter', '/Enter', 'Enter', 'Enter', 'Enter', '/Enter'], 2],
  ['released, Shift pressed between', ['Enter', '/Enter', 'Shift', '/Shift', 'Enter', '/Enter'], 2],
  ['no keyup seen, Shift pressed between', ['Enter', 'Shift', '/Shift', 'Enter', '/Enter'], 2],
  ['no keyup seen, the page left and come back to', ['Enter', 'blur', 'Enter', '/Enter'], 2],
  ['no keyup seen, the tab hidden', ['Enter', 'hidden', 'Enter', '/Enter'], 2],
  ['committed, held, its last repeat after its release', ['Process', 'Enter*', '/Enter', 'Enter'], 0],
  ['committed, held, its last repeat after its release, then pressed',
    ['Process', 'Enter*', '/Enter', 'Enter', 'Enter', '/Enter'], 1],
  ['committed, held, its last repeat after its release, then committed again',
    ['Process', 'Enter*', '/Enter', 'Enter', 'Process', '/Enter'], 0],
  ['held, its last repeat after its release, then Shift and Enter',
    ['Enter', 'Enter*', '/Enter', 'Enter', 'Shift', '/Shift', 'Enter', '/Enter'], 2],
];

// In the page: dispatches `steps` as events made by the page (the browser's own handling of a
// key does not follow them, the page's does), each key to the element with the focus; `blur` is
// the window's.
export function dispatchKeys(steps, keyEvents) {
  for (const step of steps) {
    if (step === 'blur') {
      window.dispatchEvent(new FocusEvent('blur'));
    } else if (step === 'hidden') {
      // As a switch to another app hides the tab, the focus staying put; headless Chromium never
      // hides a page by itself.
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      delete document.visibilityState;
    } else {
      const [, up, name, marked] = step.match(/^(\/?)(\w+)(\*?)$/);
      const { key, code, windowsVirtualKeyCode: keyCode } = keyEvents[name];
      document.activeElement.dispatchEvent(new KeyboardEvent(up ? 'keyup' : 'keydown', {
        key, code, keyCode, repeat: marked === '*', isComposing: keyCode === 229,
        bubbles: true, cancelable: true, composed: true,
      }));
    }
  }
}
