// The in-video quiz: options as "ul > li > label > input" whose value tells right from wrong, and a submit control.

function optionItem(list, quiz, [text, correct]) {
  const label = list.appendChild(document.createElement('li')).appendChild(document.createElement('label'));
  const input = label.appendChild(document.createElement('input'));
  input.type = quiz.type;
  input.name = 'videoquiz';
  input.setAttribute('value', String(correct));
  label.append(text);
  return { input, correct };
}

// Builds the quiz element; only a submission with exactly the correct options checked removes it and calls onPassed.
export function buildQuiz(quiz, onPassed) {
  const box = document.createElement('div');
  box.id = 'videoquiz-1037';
  box.className = 'videoquiz';
  box.appendChild(document.createElement('p')).textContent = quiz.question;

  const list = box.appendChild(document.createElement('ul'));
  const options = quiz.options.map((option) => optionItem(list, quiz, option));

  const submit = box.appendChild(document.createElement('button'));
  submit.type = 'button';
  submit.id = 'ext-gen1043';
  submit.textContent = '提交';
  submit.addEventListener('click', () => {
    if (!options.every(({ input, correct }) => input.checked === correct)) return;
    box.remove();
    onPassed();
  });
  return box;
}
