// The video frame: the lesson's clip in a video.js player, its quiz, and the "ended" report to the task card.
import { lessonAt, lessonNumber, quizAtSeconds } from './course.js';
import { buildQuiz } from './quiz.js';

const lesson = lessonAt(lessonNumber(location.search));
const player = videojs('video', { language: 'zh-CN', playbackRates: [0.5, 1, 1.5, 2] });

player.on('ended', () => window.parent.postMessage('ended', location.origin));

// Shown once per page load: pauses the clip until the quiz is answered right.
function showQuizWhenDue() {
  if (player.currentTime() < quizAtSeconds) return;
  player.off('timeupdate', showQuizWhenDue);
  player.pause();
  document.body.append(buildQuiz(lesson.quiz, () => player.play()));
}

if (lesson.quiz) player.on('timeupdate', showQuizWhenDue);
