// The demo course: three lessons. Every page of the site finds its lesson through "?n=" (1-based).

// Seconds into the clip at which a lesson's in-video quiz stops the video; early, so a full run stays short.
export const quizAtSeconds = 3;

// cardForm "plain" puts the task card under "#ext-gen1038"; "host" under the "x-body" host "#ext-gen1039".
export const lessons = [
  {
    title: '第1课 认识测试图样',
    cardForm: 'plain',
    quiz: {
      type: 'radio',
      question: '这段视频播放的是什么？',
      options: [['一段音乐', false], ['一段测试图样', true], ['一部电影', false]],
    },
  },
  {
    title: '第2课 色彩与形状',
    cardForm: 'host',
    quiz: {
      type: 'checkbox',
      question: '下列哪些是颜色？',
      options: [['红色', true], ['圆形', false], ['绿色', true], ['三角形', false]],
    },
  },
  {
    title: '第3课 课程小结',
    cardForm: 'plain',
    quiz: null,
  },
];

// A missing or unknown lesson number falls back to the nearest lesson, so a bare page URL opens lesson 1.
export function lessonNumber(search) {
  const n = Number.parseInt(new URLSearchParams(search).get('n'), 10) || 1;
  return Math.min(Math.max(n, 1), lessons.length);
}

export function lessonAt(n) {
  return lessons[n - 1];
}
