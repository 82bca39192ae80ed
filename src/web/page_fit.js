// The page on a screen narrower than itself but not a phone's (a narrow window, the panel shown
// beside the client area). In: the width the browser gives and whether the tolerance panel shows;
// out: the menu bar, the client area and the panel scaled down together to that width, so nothing
// scrolls sideways and the proportions stay the window's. Below the window's width the phone's
// layout (page_phone.js) takes over and nothing is scaled. A transform, not
// zoom: the layout, and with it every offset the other parts read, stays the window's; where the
// page fits nothing is scaled and it is exactly as laid out. A phone's pinch zoom enlarges it
// sharply again.
function ledcalcFit(ctx) {
  const fit = ctx.byId('fit');
  const panel = ctx.byId('panel');
  let scale = 1;
  function naturalWidth() {
    const besidePanel = panel.hidden ? 0 : panel.offsetWidth;
    return Math.max(ctx.byId('menubar').offsetWidth, ctx.byId('client').offsetWidth + besidePanel);
  }
  function refit() {
    fit.style.transform = fit.style.transformOrigin = fit.style.height = '';
    const room = document.documentElement.clientWidth;
    const natural = naturalWidth();
    scale = room < natural && !(ctx.phoneLayout && ctx.phoneLayout()) ? room / natural : 1;
    if (scale === 1) return;
    // A transform leaves the layout's height as it was: the page would scroll on below the
    // scaled part. The box takes the scaled height, its content overflowing it scaled too.
    fit.style.height = `${fit.offsetHeight * scale}px`;
    fit.style.transformOrigin = '0 0';
    fit.style.transform = `scale(${scale})`;
  }
  window.addEventListener('resize', refit);
  // The panel refits as it is shown or hidden; this follows it growing with its warnings.
  new ResizeObserver(refit).observe(panel);
  return {refit};
}
