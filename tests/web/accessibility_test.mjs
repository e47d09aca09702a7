// What assistive tools find in the page, read through the DevTools Accessibility domain: the
// desktop build's Japanese names, roles, pictures hidden behind the rows' spoken text, and the
// live region that speaks each question and every judgement.

import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { open, solution, start, state } from './browser.mjs';
import { test } from './evidence.mjs';

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session?.stop();
});

// The accessibility node of the element `id`: role, name, description, whether it is ignored.
async function node(cdp, id) {
  const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: `#${id}` });
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  const found = nodes[0];
  const property = (name) => found.properties?.find((p) => p.name === name)?.value.value;
  return {
    role: found.role?.value ?? '',
    name: found.name?.value ?? '',
    description: found.description?.value ?? '',
    ignored: found.ignored,
    live: property('live') ?? '',
  };
}

async function announced(page) {
  return page.$eval('#announcer', (region) => region.textContent);
}

const controls = [
  // [id, role, name, description]
  ['Image99', 'image', 'Mirelantu', ''],
  ['Image20', 'image', 'Mirelantu project', ''],
  ['kotae', 'image', 'イコール かっこ エックス 空欄 かっこ閉じ かっこ エックス 空欄 かっこ閉じ', '答えの形'],
  ['Text2', 'textbox', 'b の答え', 'エックス たす b の b を入力して Enter キーで確定します'],
  ['Command2', 'button', '判定', '二つの答えを判定します'],
  ['announcer', 'status', '', ''],
];
test('names, roles and descriptions are the desktop build\'s', async () => {
  const { page, context } = await open(session);
  const cdp = await page.createCDPSession();
  const start1 = await node(cdp, 'Command1');
  await page.click('#Command1');
  const seen = {};
  for (const [id] of controls) {
    seen[id] = await node(cdp, id);
  }
  const label2 = await node(cdp, 'Label2');
  const unjudged = await node(cdp, 'Label3');
  const label1 = await node(cdp, 'Label1');
  await page.click('#Command2');
  const label3 = await node(cdp, 'Label3');
  await context.close();
  assert.deepEqual([start1.role, start1.name, start1.description],
    ['button', '出題', '次の問題を出します']);
  for (const [id, role, name, description] of controls) {
    assert.deepEqual([id, seen[id].role, seen[id].name, seen[id].description],
      [id, role, name, description]);
  }
  assert.equal(label2.description, '問題の番号');
  // The mark with no verdict shown is no picture without a name: out of the tree until judged.
  assert.equal(unjudged.ignored, true);
  assert.deepEqual([label3.role, label3.name, label3.description], ['image', '未入力', '判定の結果']);
  // The yellow panel is decoration.
  assert.equal(label1.ignored, true);
});

test('the result and the question are told once, after the focus move, not by descriptions', async () => {
  const { page, context } = await open(session);
  const cdp = await page.createCDPSession();
  const hint = 'エックス たす a の a を入力して Enter キーで確定します';
  await page.click('#Command1');
  const { a, b } = await solution(page);
  const spoken = (await node(cdp, 'shiki')).name;
  const posed = [await node(cdp, 'Text1'), await announced(page)];
  await page.click('#Command2');
  const incomplete = [await node(cdp, 'Text1'), await announced(page)];
  await page.$eval('#Text1', (box, text) => { box.value = text; }, String(a));
  await page.$eval('#Text2', (box, text) => { box.value = text; }, String(b));
  await page.click('#Command2');
  const solved = [await node(cdp, 'Command1'), await announced(page)];
  await context.close();
  // A description that changed as the focus arrived would be read twice by a screen reader:
  // with the focus move and again as a change, which the browsers report after it.
  assert.deepEqual([posed[0].role, posed[0].name, posed[0].description],
    ['textbox', 'a の答え', hint]);
  assert.equal(incomplete[0].description, hint);
  assert.equal(solved[0].description, '次の問題を出します');
  assert.deepEqual([posed[1], incomplete[1], solved[1]].map((words) => words.trim()),
    [spoken, `未入力。${spoken}`, '正解']);
});

test('the expression row reads the question aloud and hides its pictures', async () => {
  const { page, context } = await open(session);
  const cdp = await page.createCDPSession();
  await page.click('#Command1');
  const { a, b } = await solution(page); // throws unless the name is the spoken expression
  const row = await node(cdp, 'shiki');
  const slots = [];
  for (const id of ['shiki0', 'shiki3', 'kotae0', 'kotae4']) {
    slots.push((await node(cdp, id)).ignored);
  }
  const heard = await announced(page);
  await context.close();
  assert.equal(row.role, 'image');
  assert.equal(row.description, '因数分解する式');
  assert.ok(Number.isInteger(a) && Number.isInteger(b));
  assert.deepEqual(slots, [true, true, true, true]);
  // Each new question is spoken through the live region.
  assert.equal(heard.trim(), row.name);
});

test('every judgement is spoken, also when the same verdict repeats', async () => {
  const { page, context } = await open(session);
  const cdp = await page.createCDPSession();
  await page.click('#Command1');
  const { a, b } = await solution(page);
  const question = await page.$eval('#shiki', (row) => row.getAttribute('aria-label'));
  const region = await node(cdp, 'announcer');
  const heard = [];
  const names = [];
  const judge = async (first, second) => {
    await page.$eval('#Text1', (box, text) => { box.value = text; }, first);
    await page.$eval('#Text2', (box, text) => { box.value = text; }, second);
    await page.click('#Command2');
    heard.push(await announced(page));
    names.push((await node(cdp, 'Label3')).name);
  };
  await judge(String(a), String(b + 100));
  await judge(String(a), String(b + 100));
  await judge('', String(b));
  await judge(String(b), String(a));
  const solved = await state(page);
  await context.close();
  assert.equal(region.live, 'polite');
  // The question with each return to a の答え, as the desktop window's description of the box.
  assert.deepEqual(heard.map((words) => words.trim()),
    [`不正解。${question}`, `不正解。${question}`, `未入力。${question}`, '正解']);
  assert.deepEqual(names, ['不正解', '不正解', '未入力', '正解']);
  // The region's text changes every time, so that the repeated verdict is spoken again.
  for (let i = 1; i < heard.length; ++i) {
    assert.notEqual(heard[i], heard[i - 1]);
  }
  assert.equal(solved.label3, '○');
});
