// The lesson page: title, the two lesson tabs, the content frame and the "next" control.
import { lessons, lessonAt, lessonNumber } from './course.js';

const n = lessonNumber(location.search);
const onTestTab = new URLSearchParams(location.search).get('tab') === 'test';

// The page URL names only the test tab, never the video tab: no frame but the player's may carry "video".
function lessonUrl(number, testTab) {
  return `lesson.html?n=${number}` + (testTab ? '&tab=test' : '');
}

function goTo(number, testTab) {
  location.assign(lessonUrl(number, testTab));
}

// Video tab -> this lesson's test tab -> next lesson's video tab; the last test tab leads nowhere.
function goNext() {
  if (!onTestTab) goTo(n, true);
  else if (n < lessons.length) goTo(n + 1, false);
}

function showTabs() {
  const videoTab = document.getElementById('dct1');
  const testTab = document.getElementById('dct2');
  videoTab.className = onTestTab ? 'c2' : 'c2 currents';
  testTab.className = onTestTab ? 'c2 currents' : 'c2';
  videoTab.addEventListener('click', () => goTo(n, false));
  testTab.addEventListener('click', () => goTo(n, true));
}

function showContent() {
  const frame = document.createElement('iframe');
  frame.name = 'iframe';
  frame.className = 'content';
  frame.src = (onTestTab ? 'test.html' : 'card.html') + `?n=${n}`;
  document.getElementById('content').append(frame);
}

const title = lessonAt(n).title;
document.title = title;
document.querySelector('#mainid > h1').textContent = title;
showTabs();
showContent();
document.getElementById('right2').addEventListener('click', goNext);
