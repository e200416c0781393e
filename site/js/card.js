// The content frame of a video tab: the lesson's task card holding the player's frame.
import { lessonAt, lessonNumber, pageUrl } from './course.js';

const search = location.search;
const n = lessonNumber(search);
const lesson = lessonAt(search);

// Appends one new element per tag, each inside the last, and returns the innermost.
function nest(parent, tags) {
  return tags.reduce((node, tag) => node.appendChild(document.createElement(tag)), parent);
}

function cardHost() {
  const host = document.createElement('div');
  if (lesson.cardForm === 'host') {
    host.id = 'ext-gen1039';
    host.className = 'x-body x-webkit x-chrome';
  } else {
    host.id = 'ext-gen1038';
  }
  return host;
}

const host = cardHost();
// Built node by node: an HTML parser closes a p before a div, so markup could never put the card inside the p.
const card = nest(host, ['div', 'div', 'p', 'div']);
card.className = 'ans-attach-ct';

// A decoy inside the card, standing before the player: its URL holds "video" too.
if (lesson.decoys) {
  const notes = card.appendChild(document.createElement('iframe'));
  notes.className = 'notes';
  notes.src = 'notes.html?topic=video-help';
}

const player = card.appendChild(document.createElement('iframe'));
player.className = 'player';
player.src = pageUrl('video.html', search, { n });

// The task counts as done once the player's frame reports that the clip ended. The site remembers
// finished tasks, as a course site keeps a learner's progress: "finished lesson.html?n=N..." in
// the origin's local storage.
window.addEventListener('message', (event) => {
  if (event.source !== player.contentWindow || event.data !== 'ended') return;
  card.classList.add('ans-job-finished');
  localStorage.setItem(`finished ${pageUrl('lesson.html', search, { n })}`, '1');
});

document.body.append(host);
