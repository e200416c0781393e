// Records the seed corpora from a real Chromium: what its DevTools HTTP endpoints and one page's
// WebSocket session send while the demo course loads, evaluates, sets cookies and navigates, written
// in each harness's input layout under fuzz/corpus/NAME/. Run by scripts/record-fuzz-seeds.sh.
//
//   node --experimental-websocket fuzz/record_seeds.mjs DEVTOOLS_PORT SITE_PORT CORPUS_DIR
import { mkdirSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { join } from 'node:path';

const [devtoolsPort, sitePort, corpus] = process.argv.slice(2);
const devtools = `http://127.0.0.1:${devtoolsPort}`;
const site = `http://127.0.0.1:${sitePort}`;
const limitMs = 20000;

// One seed file, named by its content as libFuzzer names its own.
function seed(harness, bytes) {
  const dir = join(corpus, harness);
  mkdirSync(dir, { recursive: true });
  const data = Buffer.isBuffer(bytes) ? bytes : Buffer.from(bytes, 'utf8');
  writeFileSync(join(dir, createHash('sha1').update(data).digest('hex')), data);
}

// A seed for a harness that reads a mode byte first.
function modeSeed(harness, mode, ...parts) {
  seed(harness, Buffer.concat([Buffer.from([mode]), ...parts.map((p) => (Buffer.isBuffer(p) ? p : Buffer.from(p)))]));
}

function utf16(text) {
  return Buffer.from(text, 'utf16le');
}

async function http(path, method = 'GET') {
  const reply = await fetch(devtools + path, { method });
  return reply.text();
}

const list = await http('/json/list');
seed('tab_list', list);
const created = JSON.parse(await http(`/json/new?${site}/lesson.html?n=1`, 'PUT'));
seed('tab_list', JSON.stringify(created));
seed('tab_list', await http('/json/list'));
seed('tab_list', await http('/json/version'));

const socket = new WebSocket(created.webSocketDebuggerUrl);
await new Promise((resolve, reject) => {
  socket.onopen = resolve;
  socket.onerror = reject;
});
const received = [];  // every text frame, as it came
const waiting = new Map();
let nextId = 0;
socket.onmessage = (event) => {
  received.push(event.data);
  const message = JSON.parse(event.data);
  if (message.id !== undefined && waiting.has(message.id)) {
    waiting.get(message.id)(event.data);
    waiting.delete(message.id);
  }
};
function command(method, params) {
  const id = ++nextId;
  socket.send(JSON.stringify(params ? { id, method, params } : { id, method }));
  return new Promise((resolve, reject) => {
    waiting.set(id, resolve);
    setTimeout(() => reject(new Error(`${method}: no reply`)), limitMs);
  });
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

await command('Page.enable');
await command('Runtime.enable');
await command('Network.enable', { maxTotalBufferSize: 32768, maxResourceBufferSize: 524288 });
const replies = [];
const keep = async (method, params) => {
  const reply = await command(method, params);
  replies.push(reply);
  return reply;
};
await keep('Page.getResourceTree');
await command('Page.navigate', { url: `${site}/lesson.html?n=2` });
await sleep(3000);
await keep('Page.getResourceTree');
for (const expression of ['document.title', '1.5e300', '-0', '0/0', '2**53+2', 'null', '[1,2]', '({a:1})',
  'Symbol("s")', '10n', '"a\\uD800b\\uDC00c\\uD83D\\uDE00"', 'throw new Error("x")', 'undefined',
  'document.querySelector("iframe")']) {
  await keep('Runtime.evaluate', { expression, objectGroup: 'seeds', returnByValue: false });
}
await keep('Network.setCookie', { url: site, name: 'seed', value: '甲乙', path: '/', secure: false, httpOnly: true });
await keep('Network.setCookie', { url: site, name: 'plain', value: 'x;y', path: '/lesson.html' });
await keep('Network.getCookies', { urls: [site] });
await keep('Network.getAllCookies');
await keep('Network.noSuchMethod');
await command('Page.navigate', { url: `${site}/card.html` });
await sleep(2000);
await keep('Page.getResourceTree');
await command('Page.reload', { ignoreCache: true });
await sleep(2000);
const page = JSON.parse(await keep('Runtime.evaluate', {
  expression: 'document.documentElement.outerHTML', returnByValue: true })).result.result.value;
// The quiz markup as the course's own script builds it, which the program splits into options.
const quiz = JSON.parse(await keep('Runtime.evaluate', {
  expression: `import('./js/quiz.js').then((m) => m.buildQuiz({ question: '选哪个', type: 'checkbox',
    options: [['甲', true], ['乙', false], ['丙 "x"', true]] }, () => {}).innerHTML)`,
  awaitPromise: true, returnByValue: true })).result.result.value;
socket.close();

for (const reply of replies) seed('reply_records', reply);
// Short replies at the edges the browser seldom shows: sizes with a fraction, past 32 bits, negative;
// an element that ends a list; an exception whose remote object is a number.
const resource = (size) => `{"url":"u","type":"Image","mimeType":"image/png","contentSize":${size}}`;
seed('reply_records', `{"id":9,"result":{"frameTree":{"frame":{"id":"F"},"resources":[${
  ['10.9', '4294967301', '-3.5', '0', '1e3'].map(resource).join(',')}]}}}`);
seed('reply_records', '{"id":9,"result":{"cookies":[{"name":"a","value":"b","domain":"d","path":"/",' +
  '"httpOnly":true,"secure":false},{"name":"c","value":"","domain":"d","path":"/","httpOnly":1}]}}');
seed('reply_records', '{"id":9,"result":{"result":{"type":"number","value":-0.5,"description":"-0.5"},' +
  '"exceptionDetails":{"text":"Uncaught"}}}');
// The page state takes the session's messages one a line, events and replies in the order they came.
// The network events, which it only names, are few; a seed stays far below the harness's 32 kB.
// A frame tree's resources are left out: the page state never reads them, and they would make the
// line too long to keep.
const withoutResources = (node) => {
  delete node.resources;
  (node.childFrames || []).forEach(withoutResources);
  return node;
};
let networkEvents = 0;
const lines = received.map((text) => JSON.parse(text))
  .map((message) => (message.result?.frameTree && withoutResources(message.result.frameTree), message))
  .map((message) => JSON.stringify(message))
  .filter((line) => line.length < 4096 && (!line.startsWith('{"method":"Network.') || networkEvents++ < 5));
for (let chunk = []; lines.length > 0 || chunk.length > 0;) {
  if (lines.length > 0 && chunk.join('\n').length + lines[0].length < 6000) {
    chunk.push(lines.shift());
  } else {
    seed('page_state', chunk.join('\n'));
    chunk = [];
  }
}
for (const text of received.filter((t) => t.length < 4096).slice(0, 60)) {
  modeSeed('wire_text', 0, text);  // the rewrite
  modeSeed('wire_text', 2, text);  // the UTF-8 reading
}
modeSeed('wire_text', 3, utf16('a\uD800b\uDC00\uD83D\uDE00甲'));

// The platform readers: the page's own texts in each harness's layout.
const title = JSON.parse(replies.find((r) => r.includes('"string"'))).result.result.value || 'title';
for (const text of [title, '甲乙丙 course', 'a\uD800b']) {
  for (const locale of [0, 1, 2]) {
    modeSeed('charset', locale << 1 | 1, utf16(text));
    modeSeed('charset', locale << 1, Buffer.from([64]), Buffer.from(text, 'utf8'));
  }
}
const markers = (left, right, text) => Buffer.concat([Buffer.from([left.length]), Buffer.from(left),
  Buffer.from([right.length]), Buffer.from(right), Buffer.from(text.slice(0, 16000))]);
seed('texts_between', markers('<li', '/li>', quiz));
seed('texts_between', markers('="', '"', page));
seed('texts_between', markers('<', '>', '<li value="true">a</li><li value="false">b</li>'));
const words = Buffer.alloc(24);
words.writeBigInt64LE(-42n, 0);
words.writeDoubleLE(2.5, 8);
words.writeBigUInt64LE(0xFFFFFFFFFFFFFFFFn, 16);
for (const template of ["document.querySelector('%s').rows[%d].cells[%d].innerText", 'window.scrollBy(%d,%d)',
  '%-8.3s|%+05d|%#x|%e|%%|%', '%.17g %a %10.4f %c %lld %hhu %zu']) {
  seed('format_text', Buffer.concat([Buffer.from([0, 7]), Buffer.from('#ext-gen'), words, Buffer.from(template)]));
}
console.log(`recorded ${received.length} messages, ${replies.length} replies`);
process.exit(0);
