// The design report on the page: the core's HTML bytes saved (the browser's save picker where it
// has one, else a download) or printed from a hidden frame holding the report, so the browser
// prints the report and not the page. In: the shared context (the page, the file helpers, the
// texts); out: the two commands' handlers in ctx.commandHandlers.
function ledcalcReport(ctx) {
  const page = ctx.page;
  const htmlTypes =
      [{description: ctx.texts['file.kind.html'], accept: {'text/html': ['.html', '.htm']}}];

  async function saveReport() {
    const bytes = page.report();
    const name = page.reportFileName();
    if (!window.showSaveFilePicker) return ctx.download(name, bytes);
    const handle = await ctx.pickSaveFile(name, htmlTypes);
    if (handle) await ctx.saveBytes(handle.name, bytes, handle);
  }

  // One frame at a time: a new print replaces the last one's.
  function printReport() {
    const last = document.getElementById('reportFrame');
    if (last) last.remove();
    const frame = document.createElement('iframe');
    frame.id = 'reportFrame';
    frame.title = ctx.texts['report.title'];
    frame.setAttribute('aria-hidden', 'true');
    frame.tabIndex = -1;
    Object.assign(frame.style, {position: 'fixed', left: '-10000px', top: '0', width: '210mm',
                                height: '297mm', border: '0'});
    frame.onload = () => frame.contentWindow.print();
    frame.srcdoc = new TextDecoder().decode(page.report());
    document.body.appendChild(frame);
  }

  ctx.commandHandlers['file.saveReport'] = saveReport;
  ctx.commandHandlers['file.printReport'] = printReport;
  return {saveReport, printReport};
}
