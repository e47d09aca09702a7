// The service worker: keeps one build's files on the device and serves them, so that the
// installed app starts and runs without the network. The build writes its files' names and
// SHA-256 digests into this script (assemble/write_worker.mjs); a new build is a new script,
// which the browser installs beside the old one and lets take over only once no page of the old
// one is open, so an open drill is never changed under the pupil. Nothing but those files (and a
// mark, below) is stored, and only they are answered here: every other request goes to the
// network as if there were no worker.

const files = @files@;
const version = '@version@';

// Caches belong to the origin, shared by every app on it: this app's are named by its scope.
const prefix = `mirelantu ${self.registration.scope} `;
const cacheName = prefix + version;
// Stands in a build's cache beside its files while it is the newest build the device has been
// able to keep. A newer build that finds no room takes it away (a deletion, which needs no room);
// the kept build then serves only when the network does not, so that a pupil is never held on it.
const latest = new URL('?latest', self.registration.scope).href;

function address(name) {
  return new URL(name, self.registration.scope).href;
}

async function digest(bytes) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return btoa(String.fromCharCode(...hash));
}

async function deleteCaches(which) {
  const names = (await caches.keys()).filter((name) => name.startsWith(prefix) && which(name));
  await Promise.all(names.map((name) => caches.delete(name)));
}

// A file fetched whole from the network (past the HTTP cache) and checked to be of this build: a
// host part-way through copying a new build, or a download cut short, fails the install; the
// page goes on from the network, and the browser tries again at a later start.
async function download(name) {
  const response = await fetch(address(name), { cache: 'no-cache' });
  if (!response.ok) {
    throw new Error(`${name}: ${response.status}`);
  }
  const bytes = await response.arrayBuffer();
  if (await digest(bytes) !== files[name]) {
    throw new Error(`${name} is not of this build`);
  }
  const type = response.headers.get('Content-Type');
  return new Response(bytes, { headers: type ? { 'Content-Type': type } : {} });
}

// Every write settled, so that none lands after a failure has cleared the cache; the mark last,
// once every file is in.
async function store(downloads) {
  const cache = await caches.open(cacheName);
  const writes = await Promise.allSettled(
    downloads.map(([name, response]) => cache.put(address(name), response)));
  const failed = writes.find((write) => write.status === 'rejected');
  if (failed) {
    throw failed.reason;
  }
  await cache.put(latest, new Response(''));
}

// The older builds' caches lose their mark, and keep their files for starts without the network.
async function supersede() {
  const names = (await caches.keys()).filter((name) => name.startsWith(prefix) && name !== cacheName);
  await Promise.all(names.map(async (name) => (await caches.open(name)).delete(latest)));
}

async function keep() {
  const downloads = await Promise.all(Object.keys(files).map(
    async (name) => [name, await download(name)]));
  try {
    await store(downloads);
  } catch (error) {
    // No room, or no storage: what was stored of this build goes, and the older build, whole,
    // is kept for starts without the network but no longer served first, so that the pupil gets
    // this build from the network rather than staying on the old one.
    await Promise.all([caches.delete(cacheName), supersede()]).catch(() => {});
    throw error;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(keep());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(deleteCaches((name) => name !== cacheName));
});

// The name of the file of this build that `request` asks for, by its path under the scope (the
// scope itself is the start page); undefined for anything else.
function fileOf(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== 'GET' || url.origin !== scope.origin ||
      !url.pathname.startsWith(scope.pathname)) {
    return undefined;
  }
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(files, name) ? name : undefined;
}

// The network's answer where it gives the file (or the host's redirect of a start), else the
// kept one.
async function fromNetwork(request, kept) {
  try {
    const response = await fetch(request);
    if (response.ok || response.type === 'opaqueredirect') {
      return response;
    }
  } catch {
    // No network: the kept build, whole.
  }
  return kept;
}

// A file missing from the cache (a browser may clear it to free space) comes from the network,
// as it would with no worker; so does every file of a build that a newer one has superseded,
// while the network is there.
async function answer(request, name) {
  const kept = await caches.match(address(name), { cacheName });
  if (!kept) {
    return fetch(request);
  }
  if (await caches.match(latest, { cacheName })) {
    return kept;
  }
  return fromNetwork(request, kept);
}

self.addEventListener('fetch', (event) => {
  const name = fileOf(event.request);
  if (name === undefined) {
    return;
  }
  event.respondWith(answer(event.request, name).catch(() => fetch(event.request)));
});
