// Pointer, wheel and keyboard control of the bands on the canvas. Pointer
// events cover mouse, pen and touch: one pointer on a handle drags it
// (horizontally the frequency, vertically the gain), two pointers pinch the
// selected band's Q, the wheel turns Q, a double-click switches a band on or
// off. Handlers only change the settings and ask for a frame.
import { on } from './dom.js';
import { HANDLE_RADIUS, handlePosition } from './draw.js';

const round = (v, digits) => Number(v.toFixed(digits));
const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);

/**
 * studio: { canvas, view(), dpr(), bands() (as the engine holds them),
 * selected, select(b), change(b, fields), limits }
 */
export function attachControls(studio) {
  const { canvas } = studio;
  const pointers = new Map(); // pointerId -> { x, y }
  let drag = null; // { pointerId, band }
  let pinch = null; // { distance, q }

  // The event's position in device pixels of the canvas.
  const position = (e) => {
    const r = canvas.getBoundingClientRect();
    return { x: (e.clientX - r.left) * (canvas.width / r.width), y: (e.clientY - r.top) * (canvas.height / r.height) };
  };
  const handleAt = ({ x, y }) => {
    const view = studio.view();
    const reach = HANDLE_RADIUS * 1.6 * studio.dpr();
    let best = -1;
    let bestDistance = reach;
    studio.bands().forEach((band, b) => {
      const h = handlePosition(view, band);
      const d = Math.hypot(h.x - x, h.y - y);
      if (d <= bestDistance) {
        best = b;
        bestDistance = d;
      }
    });
    return best;
  };
  const distance = () => {
    const [a, b] = [...pointers.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  };
  const moveBand = (band, { x, y }) => {
    const view = studio.view();
    const { axis } = view;
    const fields = { frequency: round(clamp(view.pxToHz(x), axis.minHz, axis.maxHz), 2) };
    if (studio.bands()[band].type < 3) {
      fields.gain = round(clamp(view.pxToDb(y), Math.max(axis.minDb, -60), Math.min(axis.maxDb, 60)), 2);
    }
    studio.change(band, fields);
  };
  const scaleQ = (band, factor, q0 = studio.settings().bands[band].q) => {
    const [lo, hi] = studio.limits.q;
    studio.change(band, { q: round(clamp(q0 * factor, lo, hi), 3) });
  };

  const offs = [
    on(canvas, 'pointerdown', (e) => {
      const p = position(e);
      pointers.set(e.pointerId, p);
      canvas.focus();
      if (pointers.size === 2 && studio.selected >= 0) {
        drag = null;
        pinch = { distance: distance(), q: studio.settings().bands[studio.selected].q };
        return;
      }
      const band = handleAt(p);
      if (band >= 0) {
        studio.select(band);
        drag = { pointerId: e.pointerId, band };
        canvas.setPointerCapture(e.pointerId);
      }
    }),
    on(canvas, 'pointermove', (e) => {
      if (!pointers.has(e.pointerId)) {
        canvas.style.cursor = handleAt(position(e)) >= 0 ? 'grab' : 'default';
        return;
      }
      const p = position(e);
      pointers.set(e.pointerId, p);
      if (pinch && pointers.size === 2) {
        scaleQ(studio.selected, distance() / pinch.distance, pinch.q);
      } else if (drag && drag.pointerId === e.pointerId) {
        moveBand(drag.band, p);
      }
    }),
    ...['pointerup', 'pointercancel'].map((type) =>
      on(canvas, type, (e) => {
        pointers.delete(e.pointerId);
        if (drag?.pointerId === e.pointerId) drag = null;
        if (pointers.size < 2) pinch = null;
      })
    ),
    on(
      canvas,
      'wheel',
      (e) => {
        const hovered = handleAt(position(e));
        const band = hovered >= 0 ? hovered : studio.selected;
        if (band < 0) return;
        e.preventDefault();
        scaleQ(band, 2 ** (-e.deltaY / 600));
      },
      { passive: false }
    ),
    on(canvas, 'dblclick', (e) => {
      const band = handleAt(position(e));
      if (band >= 0) {
        studio.select(band);
        studio.change(band, { on: !studio.settings().bands[band].on });
      }
    }),
    on(canvas, 'keydown', (e) => onKey(e), { passive: false }),
  ];

  // Arrows move the selected band (Shift: fine steps), Page keys turn its Q,
  // Enter or Space switch it, digits and [ ] select a band.
  function onKey(e) {
    const b = studio.selected;
    const band = studio.settings().bands[b];
    const fine = e.shiftKey;
    const { axis } = studio.view();
    const step = {
      ArrowLeft: () => ({ frequency: band.frequency / 2 ** (fine ? 1 / 48 : 1 / 6) }),
      ArrowRight: () => ({ frequency: band.frequency * 2 ** (fine ? 1 / 48 : 1 / 6) }),
      ArrowUp: () => ({ gain: band.gain + (fine ? 0.1 : 0.5) }),
      ArrowDown: () => ({ gain: band.gain - (fine ? 0.1 : 0.5) }),
    }[e.key];
    if (/^[0-9]$/.test(e.key)) {
      studio.select(Number(e.key));
    } else if (e.key === '[' || e.key === ']') {
      studio.select((b + (e.key === ']' ? 1 : 9)) % 10);
    } else if (e.key === 'PageUp' || e.key === 'PageDown') {
      scaleQ(b, 2 ** ((e.key === 'PageUp' ? 1 : -1) * (fine ? 1 / 16 : 1 / 4)));
    } else if (e.key === 'Enter' || e.key === ' ') {
      studio.change(b, { on: !band.on });
    } else if (step) {
      const fields = step();
      if ('frequency' in fields) fields.frequency = round(clamp(fields.frequency, axis.minHz, axis.maxHz), 2);
      if ('gain' in fields) fields.gain = round(clamp(fields.gain, -60, 60), 2);
      studio.change(b, fields);
    } else {
      return;
    }
    e.preventDefault();
  }

  return () => offs.forEach((off) => off());
}
