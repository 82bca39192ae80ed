// "Справка → Руководство" (F1): the guide's contents beside the text of the chosen section, both
// from the core in the language in force; opened at the section of the control that has the
// focus (or its nearest holder that has one), else at the start.
// In: the shared context (its element lookup and command handlers); out: the guide's opening and
// the section shown, and the command handler 'help.guide'.
function ledcalcGuide(ctx) {
  const byId = ctx.byId;
  const dialog = byId('guideDialog');
  const list = byId('guideContents');
  const text = byId('guideText');

  function sectionOfFocus() {
    for (let el = document.activeElement; el && el !== document.body; el = el.parentElement) {
      const section = el.id ? Module.Page.guideSectionOf(el.id) : '';
      if (section) return section;
    }
    return Module.Page.guideFirstSection();
  }
  // The list is made as the guide opens, so it is in the language in force then.
  function buildContents() {
    list.setAttribute('aria-label', ctx.texts['guide.contents']);
    list.replaceChildren();
    for (const entry of Module.Page.guideContents()) {
      const item = document.createElement('button');
      item.type = 'button';
      item.dataset.section = entry.id;
      item.textContent = entry.title;
      item.addEventListener('click', () => showSection(entry.id));
      list.appendChild(item);
    }
  }
  function showSection(id) {
    for (const item of list.children) {
      const chosen = item.dataset.section === id;
      item.classList.toggle('chosen', chosen);
      if (chosen) item.setAttribute('aria-current', 'true');
      else item.removeAttribute('aria-current');
    }
    // The core's HTML: every text escaped there, only its own tags.
    text.innerHTML = Module.Page.guideSection(id);
    text.scrollTop = 0;
    dialog.dataset.section = id;
  }
  function openGuide() {
    const section = sectionOfFocus();
    buildContents();
    showSection(section);
    if (!dialog.open) dialog.showModal();
    const chosen = list.querySelector('.chosen');
    if (chosen) chosen.focus();
  }
  ctx.commandHandlers['help.guide'] = openGuide;
  return {openGuide, showGuideSection: showSection};
}
