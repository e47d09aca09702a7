// The page's heap (web/browser/allocator.cpp) on its own, in the WebAssembly that Emscripten
// builds from it, under Node.js: sequences of malloc, free, calloc, realloc and posix_memalign,
// written out and random, each on a fresh heap. After every call: no two live blocks overlap,
// every block has its alignment, a grown block keeps what it held and calloc's is zero; at the
// end every live block still holds what was written into it. Then the heap's bounds: it grows
// past its first megabyte, refuses what cannot fit and goes on, and a long drill's handlers use
// no more memory than their busiest moment did.
//
//   node allocator_test.mjs PROBE_JS     (the probe's JavaScript, its .wasm beside it)

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { test } from 'node:test';

const probe = process.argv[2];
if (!probe?.endsWith('.js')) {
  throw new Error('name the allocator probe\'s .js');
}
const load = createRequire(import.meta.url)(resolve(probe));
const wasmBinary = readFileSync(probe.replace(/\.js$/, '.wasm'));

const EINVAL = 28; // Emscripten's musl
const ENOMEM = 48;
const malloc_alignment = 8; // alignof(std::max_align_t) in wasm32
const most = 0xffffffff; // SIZE_MAX

// A heap and what its caller knows: the live blocks, each with what was written into it.
class Heap {
  constructor(module) {
    this.module = module;
    this.blocks = new Map(); // name → { at, size, alignment, seed }
    this.base = module._heapBase();
    this.highest = 0; // where the highest block given out starts
    this.seeds = 0;
  }

  get bytes() {
    return this.module.HEAPU8; // replaced when the memory grows
  }

  // Writes the block's own pattern over it, so that a block written over by another shows.
  fill(block) {
    for (let i = 0; i < block.size; ++i) {
      this.bytes[block.at + i] = (block.seed * 31 + i * 7) & 0xff;
    }
  }

  holds(block, size = block.size) {
    for (let i = 0; i < size; ++i) {
      if (this.bytes[block.at + i] !== ((block.seed * 31 + i * 7) & 0xff)) {
        return false;
      }
    }
    return true;
  }

  // A block just given out: aligned, inside the heap, over no other live block.
  given(name, at, size, alignment) {
    assert.notEqual(at, 0, `${name}: ${size} bytes refused`);
    assert.ok(at >= this.base, `${name} at ${at}, below the heap's start ${this.base}`);
    assert.equal(at % alignment, 0, `${name} at ${at}, not a multiple of ${alignment}`);
    assert.ok(at + size <= this.bytes.length, `${name} ends past the memory`);
    for (const [other, block] of this.blocks) {
      const apart = at + Math.max(size, 1) <= block.at || block.at + Math.max(block.size, 1) <= at;
      assert.ok(apart, `${name} (${at}, ${size} bytes) over ${other} (${block.at}, ${block.size} bytes)`);
    }
    this.highest = Math.max(this.highest, at);
    const block = { at, size, alignment, seed: ++this.seeds };
    this.blocks.set(name, block);
    return block;
  }

  malloc(name, size) {
    this.fill(this.given(name, this.module._malloc(size), size, malloc_alignment));
  }

  calloc(name, count, size) {
    const block = this.given(name, this.module._calloc(count, size), count * size, malloc_alignment);
    assert.ok(this.bytes.subarray(block.at, block.at + block.size).every((b) => b === 0),
      `${name}: calloc's block not zero`);
    this.fill(block);
  }

  memalign(name, alignment, size) {
    const stack = this.module.stackSave();
    const out = this.module.stackAlloc(4);
    const error = this.module._posix_memalign(out, alignment, size);
    const at = this.module.HEAPU32[out >> 2];
    this.module.stackRestore(stack);
    assert.equal(error, 0, `${name}: posix_memalign(${alignment}, ${size}) failed with ${error}`);
    this.fill(this.given(name, at, size, alignment));
  }

  realloc(name, size) {
    const old = this.blocks.get(name);
    this.blocks.delete(name);
    const at = this.module._realloc(old.at, size);
    if (size === 0 && at === 0) {
      return; // freed, as C allows
    }
    const block = this.given(name, at, size, malloc_alignment);
    block.seed = old.seed;
    assert.ok(this.holds(block, Math.min(old.size, size)),
      `${name}: realloc from ${old.size} to ${size} bytes lost its contents`);
    this.fill(block);
  }

  free(name) {
    this.module._free(this.blocks.get(name).at);
    this.blocks.delete(name);
  }

  // Every live block still holds its own pattern.
  check() {
    for (const [name, block] of this.blocks) {
      assert.ok(this.holds(block), `${name} (${block.at}, ${block.size} bytes) written over`);
    }
  }
}

async function fresh() {
  return new Heap(await load({ wasmBinary }));
}

// Runs the steps ([operation, name, ...arguments]) on a fresh heap.
async function run(steps) {
  const heap = await fresh();
  for (const [operation, ...args] of steps) {
    heap[operation](...args);
  }
  heap.check();
  return heap;
}

// Reproducible random numbers, so a failing sequence can be run again.
function random(seed) {
  let state = seed;
  return (below) => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return (((t ^ (t >>> 14)) >>> 0) % below);
  };
}

// A random sequence: mostly the short strings the page allocates, now and then a long one,
// with every operation; blocks live for a while, and half are freed at the end.
function randomSteps(seed, length) {
  const next = random(seed);
  const size = () => (next(10) ? next(48) : next(9000));
  const live = [];
  const steps = [];
  for (let i = 0; i < length; ++i) {
    const choice = next(10);
    if (live.length && choice < 3) {
      steps.push(['free', live.splice(next(live.length), 1)[0]]);
    } else if (live.length && choice < 5) {
      // Not to zero bytes, which C lets realloc free (the written-out rows have that).
      steps.push(['realloc', live[next(live.length)], 1 + size()]);
    } else {
      const name = `b${i}`;
      live.push(name);
      if (choice === 5) {
        steps.push(['calloc', name, 1 + next(12), next(24)]);
      } else if (choice === 6) {
        steps.push(['memalign', name, 4 << next(10), size()]);
      } else {
        steps.push(['malloc', name, size()]);
      }
    }
  }
  return steps.concat(live.filter((_, i) => i % 2).map((name) => ['free', name]));
}

const powers = Array.from({ length: 13 }, (_, k) => 1 << (k + 2)); // 4 … 16384
const edges = powers.flatMap((p) => [p - 9, p - 8, p - 7, p - 1, p, p + 1]).filter((size) => size >= 0);

const sequences = [
  ['sizes at each power of two, less a header and not', [
    ...edges.map((size, i) => ['malloc', `e${i}`, size]),
    ...edges.filter((_, i) => i % 2).map((_, i) => ['free', `e${2 * i + 1}`]),
    ...edges.filter((_, i) => i % 2).map((size, i) => ['malloc', `f${i}`, size]),
  ]],
  ['zero bytes, freed and grown', [
    ['malloc', 'z1', 0], ['malloc', 'z2', 0], ['malloc', 'a', 5], ['free', 'z1'], ['malloc', 'z3', 0],
    ['realloc', 'z2', 11], ['realloc', 'z3', 0], ['free', 'a'], ['malloc', 'b', 3],
  ]],
  ['a string grown a byte at a time', [
    ['malloc', 's', 1], ['malloc', 'neighbour', 1],
    ...Array.from({ length: 600 }, (_, i) => ['realloc', 's', i + 2]),
  ]],
  ['a block shrunk and grown again', [
    ['malloc', 'x', 1000], ['realloc', 'x', 10], ['malloc', 'y', 10], ['realloc', 'x', 1000],
    ['realloc', 'x', 1], ['realloc', 'x', 5000],
  ]],
  ['blocks freed in one size and asked for in another', [
    ...Array.from({ length: 40 }, (_, i) => ['malloc', `a${i}`, 24]),
    ...Array.from({ length: 40 }, (_, i) => ['free', `a${i}`]),
    ...Array.from({ length: 40 }, (_, i) => ['malloc', `b${i}`, 25 + i]),
    ...Array.from({ length: 40 }, (_, i) => ['malloc', `c${i}`, 1 + (i % 24)]),
  ]],
  ['the same block freed and taken again, last in first out', [
    ['malloc', 'a', 12], ['malloc', 'b', 12], ['free', 'a'], ['free', 'b'], ['malloc', 'c', 12],
    ['malloc', 'd', 12], ['malloc', 'e', 12], ['free', 'd'], ['malloc', 'f', 10],
  ]],
  ['every alignment among plain blocks, then the aligned blocks reused', [
    ...powers.slice(0, 11).flatMap((alignment, i) => [
      ['malloc', `p${i}`, 3 + i], ['memalign', `m${i}`, alignment, 1 + 37 * i],
    ]),
    ...powers.slice(0, 11).map((_, i) => ['free', `m${i}`]),
    ...powers.slice(0, 11).map((_, i) => ['malloc', `q${i}`, 1 + 37 * i]),
    ...powers.slice(0, 11).map((alignment, i) => ['memalign', `r${i}`, alignment, 1 + 37 * i]),
  ]],
  ['calloc over blocks written and freed', [
    ...Array.from({ length: 8 }, (_, i) => ['malloc', `w${i}`, 8 << i]),
    ...Array.from({ length: 8 }, (_, i) => ['free', `w${i}`]),
    ...Array.from({ length: 8 }, (_, i) => ['calloc', `z${i}`, 1 << i, 8]),
  ]],
  ['realloc of a calloc block and of an aligned one', [
    ['calloc', 'c', 3, 7], ['memalign', 'm', 256, 40], ['realloc', 'c', 100], ['realloc', 'm', 300],
    ['realloc', 'm', 20],
  ]],
  ...[1, 2, 3, 4, 5, 6].map((seed) => [`random, seed ${seed}`, randomSteps(seed, 1500)]),
];

for (const [name, steps] of sequences) {
  test(name, () => run(steps));
}

test('realloc of no block is malloc', async () => {
  const heap = await fresh();
  const at = heap.module._realloc(0, 40);
  heap.fill(heap.given('r', at, 40, malloc_alignment));
  heap.malloc('other', 40);
  heap.check();
});

test('free of no block does nothing', async () => {
  const heap = await fresh();
  heap.malloc('a', 10);
  heap.module._free(0);
  heap.malloc('b', 10);
  heap.check();
});

test('the heap grows past its first megabyte, a block at a time and at once', async () => {
  const heap = await fresh();
  assert.equal(heap.bytes.length, 1 << 20);
  for (let i = 0; i < 48; ++i) {
    heap.malloc(`k${i}`, 65536);
  }
  heap.malloc('large', 3 << 20);
  heap.realloc('k0', 5 << 20);
  assert.ok(heap.bytes.length > 8 << 20);
  heap.check();
});

const refused = [
  ['malloc of all the address space', (m) => m._malloc(most)],
  ['malloc past the largest block', (m) => m._malloc(2 ** 31)],
  ['malloc past what the memory can grow to', (m) => m._malloc(100 << 20)],
  ['calloc whose count times size overflows', (m) => m._calloc(65536, 65537)],
  ['calloc past what the memory can grow to', (m) => m._calloc(1 << 20, 100)],
];

for (const [name, call] of refused) {
  test(`refused, and the heap goes on: ${name}`, async () => {
    const heap = await fresh();
    heap.malloc('before', 100);
    assert.equal(call(heap.module), 0);
    heap.malloc('after', 100);
    // Nothing of the heap was given to the refused request.
    assert.ok(heap.blocks.get('after').at < heap.blocks.get('before').at + (1 << 16));
    heap.check();
  });
}

test('refused, and the heap goes on: a block that grows past what the memory can', async () => {
  const heap = await fresh();
  heap.malloc('kept', 1000);
  const { at } = heap.blocks.get('kept');
  assert.equal(heap.module._realloc(at, 100 << 20), 0);
  heap.malloc('after', 1000);
  heap.check(); // the block is still its caller's, as it was
});

const memalignErrors = [
  ['an alignment under a pointer\'s size', 2, 8, EINVAL],
  ['an alignment of zero', 0, 8, EINVAL],
  ['an alignment not a power of two', 24, 8, EINVAL],
  ['an odd alignment', 9, 8, EINVAL],
  ['more than the memory can grow to', 64, 100 << 20, ENOMEM],
];

for (const [name, alignment, size, error] of memalignErrors) {
  test(`posix_memalign refuses ${name}`, async () => {
    const heap = await fresh();
    const { module } = heap;
    const stack = module.stackSave();
    const out = module.stackAlloc(4);
    module.HEAPU32[out >> 2] = 12345;
    assert.equal(module._posix_memalign(out, alignment, size), error);
    if (error === EINVAL) {
      assert.equal(module.HEAPU32[out >> 2], 12345, 'the result written though refused');
    }
    module.stackRestore(stack);
    heap.malloc('after', 8);
    heap.check();
  });
}

// A long drill as the page's handlers allocate: each event holds a few short strings (its type,
// the element's id, the key, and the texts the flow builds) and frees them all before the next.
// Once a round has held every one of them at once, no later round may take the heap any higher.
test('a long drill uses no more memory than its busiest moment', async () => {
  const heap = await fresh();
  const menu = [8, 6, 2, 1, 5, 16, 24, 3, 40, 12, 7, 64, 33];
  const round = (sizes, order) => {
    const names = sizes.map((size, i) => {
      heap.malloc(`s${i}`, size);
      return `s${i}`;
    });
    heap.check();
    for (const i of order(names.length)) {
      heap.free(names[i]);
    }
  };
  round(menu, (n) => [...Array(n).keys()]);
  const busiest = heap.highest;
  const next = random(7);
  for (let i = 0; i < 5000; ++i) {
    const sizes = menu.filter(() => next(3));
    round(sizes.sort(() => next(3) - 1), (n) => [...Array(n).keys()].sort(() => next(3) - 1));
  }
  assert.equal(heap.highest, busiest, 'a block past the busiest round\'s');
  assert.equal(heap.bytes.length, 1 << 20);
});
