// The video frame: the lesson's clip in a video.js player, its quiz, and the "ended" report to the task card.
import { clipLength, lessonAt } from './course.js';
import { buildQuiz } from './quiz.js';

const lesson = lessonAt(location.search);
const player = videojs('video', { language: 'zh-CN', playbackRates: [0.5, 1, 1.5, 2] });

// A short lesson plays the clip's last clipSeconds; lesson times count from where it starts.
const startAt = clipLength - lesson.clipSeconds;
if (startAt > 0) player.one('loadedmetadata', () => player.currentTime(startAt));
const played = () => player.currentTime() - startAt;

player.on('ended', () => window.parent.postMessage('ended', location.origin));

// Runs action once, at the first time update at or after seconds of playing time.
function onceAt(seconds, action) {
  const check = () => {
    if (played() < seconds) return;
    player.off('timeupdate', check);
    action();
  };
  player.on('timeupdate', check);
}

// Shown once per page load: pauses the clip until the quiz is answered right.
if (lesson.quiz) {
  onceAt(lesson.quiz.atSeconds, () => {
    player.pause();
    document.body.append(buildQuiz(lesson.quiz, () => player.play()));
  });
}

if (lesson.pauseAtSeconds !== null) onceAt(lesson.pauseAtSeconds, () => player.pause());
