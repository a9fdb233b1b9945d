// Pointer, wheel and keyboard control of the bands on the canvas. Pointer
// events cover mouse, pen and touch: one pointer on a handle drags it
// (horizontally the frequency, vertically the gain), two pointers pinch the
// selected band's Q, the wheel turns Q, a double-click or double tap switches
// a band on or off (a tap: a touch lifted without moving; a drag is none). Handlers only change the settings and ask for a frame;
// the changes of one gesture make one undo step.
import { on } from './dom.js';
import { HANDLE_RADIUS, handlePosition } from './draw.js';
import { isPass } from './settings.js';

const round = (v, digits) => Number(v.toFixed(digits));
const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);
// How far from a handle a press still takes it, CSS pixels: a fingertip
// needs a target of 44 px or more.
const MOUSE_REACH = 14;
const TOUCH_REACH = 24;
const DOUBLE_TAP_MS = 400;
// A touch that moves further than this, CSS pixels, is a drag and not a tap.
const TAP_SLOP = 10;

/**
 * studio: { canvas, view(), dpr(), bands() (as the engine holds them),
 * selected, select(b), change(b, fields), limits }
 */
export function attachControls(studio) {
  const { canvas } = studio;
  const pointers = new Map(); // pointerId -> { x, y }
  let drag = null; // { pointerId, band, group, start, moved }
  let pinch = null; // { distance, q, group }
  let gestures = 0; // numbers each drag and pinch: one undo step each
  let lastTap = { band: -1, time: -Infinity };
  let lastTouch = -Infinity;

  // The event's position in device pixels of the canvas.
  const position = (e) => {
    const r = canvas.getBoundingClientRect();
    return { x: (e.clientX - r.left) * (canvas.width / r.width), y: (e.clientY - r.top) * (canvas.height / r.height) };
  };
  // The handle nearest the point within reach; the selected one where
  // handles overlap under it, as it is drawn on top.
  const handleAt = ({ x, y }, pointerType = 'mouse') => {
    const view = studio.view();
    const dpr = studio.dpr();
    const reach = (pointerType === 'mouse' ? MOUSE_REACH : TOUCH_REACH) * dpr;
    const distances = studio.bands().map((band) => {
      const h = handlePosition(view, band);
      return Math.hypot(h.x - x, h.y - y);
    });
    if (studio.selected >= 0 && distances[studio.selected] <= HANDLE_RADIUS * dpr) return studio.selected;
    let best = -1;
    distances.forEach((d, b) => {
      if (d <= reach && (best < 0 || d < distances[best])) best = b;
    });
    return best;
  };
  const toggle = (band) => {
    studio.select(band);
    studio.change(band, { on: !studio.settings().bands[band].on });
  };
  const distance = () => {
    const [a, b] = [...pointers.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  };
  // A frequency or level within both the axis (either way round) and the
  // values a band takes.
  const withinHz = (hz) => {
    const { minHz, maxHz } = studio.view().axis;
    const [lo, hi] = studio.limits.frequency;
    return round(clamp(hz, Math.max(lo, Math.min(minHz, maxHz)), Math.min(hi, Math.max(minHz, maxHz))), 2);
  };
  const withinDb = (db) => {
    const { minDb, maxDb } = studio.view().axis;
    const [lo, hi] = studio.limits.gain;
    return round(clamp(db, Math.max(lo, Math.min(minDb, maxDb)), Math.min(hi, Math.max(minDb, maxDb))), 2);
  };
  const moveBand = (band, { x, y }, group) => {
    const view = studio.view();
    const fields = { frequency: withinHz(view.pxToHz(x)) };
    if (!isPass(studio.settings().bands[band].type)) fields.gain = withinDb(view.pxToDb(y));
    studio.change(band, fields, group);
  };
  const scaleQ = (band, factor, group, q0 = studio.settings().bands[band].q) => {
    const [lo, hi] = studio.limits.q;
    studio.change(band, { q: round(clamp(q0 * factor, lo, hi), 3) }, group);
  };

  const offs = [
    on(canvas, 'pointerdown', (e) => {
      const p = position(e);
      pointers.set(e.pointerId, p);
      canvas.focus();
      if (e.pointerType !== 'mouse') lastTouch = e.timeStamp;
      if (pointers.size === 2 && studio.selected >= 0) {
        drag = null;
        gestures += 1;
        pinch = { distance: distance(), q: studio.settings().bands[studio.selected].q, group: `pinch ${gestures}` };
        return;
      }
      const band = handleAt(p, e.pointerType);
      studio.hover({ ...p, band });
      if (band < 0) return;
      if (e.pointerType !== 'mouse' && band === lastTap.band && e.timeStamp - lastTap.time < DOUBLE_TAP_MS) {
        lastTap = { band: -1, time: -Infinity };
        toggle(band);
        return;
      }
      studio.select(band);
      gestures += 1;
      drag = { pointerId: e.pointerId, band, group: `drag ${gestures}`, start: p, time: e.timeStamp, moved: false };
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch {
        // the pointer is already gone (lifted, or not a real one): no capture needed
      }
    }),
    on(canvas, 'pointermove', (e) => {
      const p = position(e);
      if (!pointers.has(e.pointerId)) {
        const band = handleAt(p, e.pointerType);
        canvas.style.cursor = band >= 0 ? 'grab' : 'default';
        studio.hover({ ...p, band });
        return;
      }
      pointers.set(e.pointerId, p);
      if (pinch && pointers.size === 2) {
        scaleQ(studio.selected, distance() / pinch.distance, pinch.group, pinch.q);
      } else if (drag && drag.pointerId === e.pointerId) {
        drag.moved ||= Math.hypot(p.x - drag.start.x, p.y - drag.start.y) > TAP_SLOP * studio.dpr();
        moveBand(drag.band, p, drag.group);
        studio.hover({ ...p, band: drag.band });
      }
    }),
    ...['pointerup', 'pointercancel'].map((type) =>
      on(canvas, type, (e) => {
        pointers.delete(e.pointerId);
        if (drag?.pointerId === e.pointerId) {
          // Only a tap can be the first of a double tap.
          const tapped = type === 'pointerup' && e.pointerType !== 'mouse' && !drag.moved;
          lastTap = tapped ? { band: drag.band, time: drag.time } : { band: -1, time: -Infinity };
          drag = null;
        }
        if (pointers.size < 2) pinch = null;
      })
    ),
    on(canvas, 'pointerleave', (e) => {
      if (!pointers.has(e.pointerId)) studio.hover(null);
    }),
    on(
      canvas,
      'wheel',
      (e) => {
        const hovered = handleAt(position(e));
        const band = hovered >= 0 ? hovered : studio.selected;
        if (band < 0) return;
        e.preventDefault();
        scaleQ(band, 2 ** (-e.deltaY / 600), `wheel ${band}`);
      },
      { passive: false }
    ),
    on(canvas, 'dblclick', (e) => {
      if (e.timeStamp - lastTouch < 1000) return; // a double tap, already taken
      const band = handleAt(position(e));
      if (band >= 0) toggle(band);
    }),
    on(canvas, 'keydown', (e) => onKey(e), { passive: false }),
  ];

  // Arrows move the selected band (Shift: fine steps), Page keys turn its Q,
  // Enter or Space switch it, digits and [ ] select a band.
  function onKey(e) {
    const b = studio.selected;
    const band = studio.settings().bands[b];
    const fine = e.shiftKey;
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
      scaleQ(b, 2 ** ((e.key === 'PageUp' ? 1 : -1) * (fine ? 1 / 16 : 1 / 4)), `key ${b} q`);
    } else if (e.key === 'Enter' || e.key === ' ') {
      studio.change(b, { on: !band.on });
    } else if (step) {
      const fields = step();
      if ('frequency' in fields) fields.frequency = withinHz(fields.frequency);
      if ('gain' in fields) fields.gain = round(clamp(fields.gain, ...studio.limits.gain), 2);
      studio.change(b, fields, `key ${b} ${Object.keys(fields)[0]}`);
    } else {
      return;
    }
    e.preventDefault();
  }

  return () => offs.forEach((off) => off());
}
