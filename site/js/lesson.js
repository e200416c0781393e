// The lesson page: title, the two lesson tabs, the content frame and the "next" control.
import { courseFrom, lessonAt, lessonNumber, pageUrl } from './course.js';

const search = location.search;
const n = lessonNumber(search);
const lesson = lessonAt(search);
const lessonCount = courseFrom(search).length;
const onTestTab = new URLSearchParams(search).get('tab') === 'test';

// The page URL names only the test tab, never the video tab: no frame but the player's may carry "video"
// (the decoys of a course that has them aside).
function lessonUrl(number, testTab) {
  return pageUrl('lesson.html', search, testTab ? { n: number, tab: 'test' } : { n: number });
}

function goTo(number, testTab) {
  location.assign(lessonUrl(number, testTab));
}

// Video tab -> this lesson's test tab -> next lesson's video tab; the last test tab leads nowhere.
function goNext() {
  if (!onTestTab) goTo(n, true);
  else if (n < lessonCount) goTo(n + 1, false);
}

function showTabs() {
  const videoTab = document.getElementById('dct1');
  const testTab = document.getElementById('dct2');
  videoTab.className = onTestTab ? 'c2' : 'c2 currents';
  testTab.className = onTestTab ? 'c2 currents' : 'c2';
  videoTab.addEventListener('click', () => goTo(n, false));
  testTab.addEventListener('click', () => goTo(n, true));
}

// A frame whose URL holds "video" but which is not the player; it stands before the content frame.
function showDecoy() {
  const frame = document.createElement('iframe');
  frame.name = 'tips';
  frame.className = 'notes';
  frame.src = 'notes.html?topic=video-tips';
  document.getElementById('content').before(frame);
}

function contentUrl() {
  if (onTestTab) return pageUrl('test.html', search, { n });
  // The content frame is named "iframe"; with decoys its URL holds "video" too.
  return pageUrl('card.html', search, lesson.decoys ? { n, label: 'video-card' } : { n });
}

function showContent() {
  const frame = document.createElement('iframe');
  frame.name = 'iframe';
  frame.className = 'content';
  frame.src = contentUrl();
  document.getElementById('content').append(frame);
}

document.title = lesson.title;
document.querySelector('#mainid > h1').textContent = lesson.title;
showTabs();
if (lesson.decoys) showDecoy();
if (lesson.contentDelayMs > 0 && !onTestTab) setTimeout(showContent, lesson.contentDelayMs);
else showContent();
document.getElementById('right2').addEventListener('click', goNext);
