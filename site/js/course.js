// The demo course. Every page of the site finds its lesson through "?n=" (1-based) and its course
// through the course parameters it was opened with (see README.md):
//   (none)               the three-lesson demo course
//   lessons=N[&clip=S]   a generated course of N lessons, each playing the last S seconds of the clip
//   profile=variants     lessons that differ from the demo where a course may differ

// Seconds into the clip at which a demo lesson's in-video quiz stops the video; early, so a full run stays short.
export const quizAtSeconds = 3;

// Length of media/clip.webm in seconds.
const clipLength = 12;

// Lesson fields: title; cardForm "plain" puts the task card under "#ext-gen1038", "host" under the
// "x-body" host "#ext-gen1039"; quiz (or null) with atSeconds of playing time; clipSeconds, how much of
// the clip plays (the clip's end); pauseAtSeconds, where the player pauses itself once; contentDelayMs,
// how late the content frame is added to the page; decoys, frames whose URL holds "video" but which
// are not the player.
function lesson(title, cardForm, quiz, extra = {}) {
  return { title, cardForm, quiz, clipSeconds: clipLength, pauseAtSeconds: null, contentDelayMs: 0, decoys: false,
    ...extra };
}

function quiz(type, question, options, atSeconds = quizAtSeconds) {
  return { type, question, options, atSeconds };
}

const demo = [
  lesson('第1课 认识测试图样', 'plain',
    quiz('radio', '这段视频播放的是什么？', [['一段音乐', false], ['一段测试图样', true], ['一部电影', false]])),
  lesson('第2课 色彩与形状', 'host',
    quiz('checkbox', '下列哪些是颜色？', [['红色', true], ['圆形', false], ['绿色', true], ['三角形', false]])),
  lesson('第3课 课程小结', 'plain', null),
];

// Every lesson carries decoy frames; the lesson number says what else differs from the demo.
const variants = [
  lesson('第1课 只有一个选项', 'plain', quiz('radio', '本课只有一个选项，请选择它。', [['唯一的选项', true]], 1),
    { decoys: true }),
  lesson('第2课 多个正确选项', 'host',
    quiz('checkbox', '下列哪些是偶数？',
      [['二', true], ['三', false], ['四', true], ['五', false], ['六', true]], 6), { decoys: true }),
  lesson('第3课 自己暂停的视频', 'plain', null, { pauseAtSeconds: 2, decoys: true }),
  lesson('第4课 迟到的内容', 'host', quiz('radio', '内容框晚到了吗？', [['是', true], ['否', false]], 2),
    { contentDelayMs: 1500, decoys: true }),
  lesson('第5课 短片', 'plain', null, { clipSeconds: 4, decoys: true }),
];

// Short lessons, cards in both forms, a quiz in every other lesson (radio and checkbox in turn).
function generated(count, clipSeconds) {
  return Array.from({ length: count }, (unused, index) => {
    const k = index + 1;
    const type = k % 4 === 1 ? 'radio' : 'checkbox';
    const withQuiz = k % 2 === 1 ? quiz(type, `第${k}题`, [['对', true], ['错', false]], 1) : null;
    return lesson(`第${k}课 练习${k}`, k % 2 ? 'plain' : 'host', withQuiz, { clipSeconds });
  });
}

function boundedInteger(text, low, high, fallback) {
  const value = Number.parseInt(text, 10);
  return Number.isNaN(value) ? fallback : Math.min(Math.max(value, low), high);
}

// The lessons of the course that the page's parameters name.
export function courseFrom(search) {
  const params = new URLSearchParams(search);
  if (params.get('profile') === 'variants') return variants;
  if (params.has('lessons')) {
    const count = boundedInteger(params.get('lessons'), 1, 200, 1);
    return generated(count, boundedInteger(params.get('clip'), 1, clipLength, 3));
  }
  return demo;
}

// The parameters that name the course; every link inside the course passes them on.
const courseKeys = ['profile', 'lessons', 'clip'];

// page's URL with the given parameters first, then the course parameters of search.
export function pageUrl(page, search, params) {
  const from = new URLSearchParams(search);
  const to = new URLSearchParams(params);
  for (const key of courseKeys) if (from.has(key)) to.set(key, from.get(key));
  return `${page}?${to}`;
}

// A missing or unknown lesson number falls back to the nearest lesson, so a bare page URL opens lesson 1.
export function lessonNumber(search) {
  const n = Number.parseInt(new URLSearchParams(search).get('n'), 10) || 1;
  return Math.min(Math.max(n, 1), courseFrom(search).length);
}

export function lessonAt(search) {
  return courseFrom(search)[lessonNumber(search) - 1];
}

export { clipLength };
