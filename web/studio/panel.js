// The side panel: per band an on switch, a type selector and readouts of
// Hz, dB and Q as the engine holds them, each of which can be typed into;
// and the axis settings. Readouts are written only when they changed and
// never while the user is typing in them; once the user leaves one, it shows
// what the engine holds again, whatever was typed.
import { el, on } from './dom.js';
import { BAND_COLOURS } from './draw.js';
import { PAGE_NAMES, TYPE_NAMES, USER_BANDS, isPass, parseDecimal } from './settings.js';

const shown = new WeakMap();
function showValue(input, text) {
  if (document.activeElement !== input && shown.get(input) !== text) {
    shown.set(input, text);
    input.value = text;
  }
}

const formatNumber = (v, digits) => (Number.isFinite(v) ? String(Number(v.toFixed(digits))) : String(v));
const AXIS_FIELDS = ['minDb', 'maxDb', 'minHz', 'maxHz', 'points', 'span'];
const PASS_REASON = 'a low- or high-pass is a Butterworth section: its Q and gain are fixed';

/**
 * studio: { select(b), change(b, fields), setAxis(axis), fail(message),
 * refresh(), settings() }; note: where the selected band's fixed fields are
 * explained.
 */
export function buildPanel(table, axisForm, note, studio) {
  const rows = [];
  for (let b = 0; b < USER_BANDS; b += 1) {
    const swatch = el('span', { class: 'swatch' }, String(b));
    swatch.style.background = BAND_COLOURS[b];
    const state = el('input', { type: 'checkbox', 'aria-label': `band ${b} on` });
    const type = el('select', { 'aria-label': `band ${b} type` }, ...TYPE_NAMES.map((n, t) => el('option', { value: t }, n)));
    const number = (name) => el('input', { type: 'text', inputmode: 'decimal', 'aria-label': `band ${b} ${name}`, size: 7 });
    const hz = number('Hz');
    const db = number('dB');
    const q = number('Q');
    const row = el('tr', { 'data-band': b }, ...[swatch, state, type, hz, db, q].map((c) => el('td', {}, c)));
    table.append(row);
    rows.push({ row, state, type, hz, db, q });

    on(row, 'focusin', () => studio.select(b));
    on(state, 'change', () => studio.change(b, { on: state.checked }));
    on(type, 'change', () => studio.change(b, { type: Number(type.value) }));
    for (const [input, field] of [[hz, 'frequency'], [db, 'gain'], [q, 'q']]) {
      on(input, 'change', () => {
        try {
          studio.change(b, { [field]: parseDecimal(input.value, PAGE_NAMES.band(b, field)) });
        } catch (error) {
          studio.fail(`${error.message}.`);
        }
      });
      // Leaving the field shows the engine's value again.
      on(input, 'blur', () => {
        shown.delete(input);
        studio.refresh();
      });
    }
  }

  on(axisForm, 'submit', (e) => {
    e.preventDefault();
    const axis = {};
    try {
      for (const name of AXIS_FIELDS) axis[name] = parseDecimal(axisForm.elements[name].value, PAGE_NAMES.axis(name));
    } catch (error) {
      studio.fail(`${error.message}.`);
      showAxis(studio.settings().axis);
      return;
    }
    studio.setAxis(axis);
  }, { passive: false });

  // Single-precision limits shown with the digits that name them.
  function showAxis(axis, force = true) {
    for (const name of AXIS_FIELDS) {
      const input = axisForm.elements[name];
      if (force) {
        shown.delete(input);
        input.value = '';
      }
      const text = String(Number(axis[name].toPrecision(7)));
      if (force || document.activeElement !== input) {
        shown.set(input, text);
        input.value = text;
      }
    }
  }

  return {
    /** Writes the axis form again: a refused setting reverts to the axes drawn. */
    showAxis,
    /** bands as the engine holds them; selected band; axis as applied. */
    update(bands, selected, axis) {
      bands.forEach((band, b) => {
        const r = rows[b];
        r.state.checked = band.on;
        showValue(r.type, String(band.type));
        showValue(r.hz, formatNumber(band.frequency, 2));
        showValue(r.db, formatNumber(band.gain, 2));
        showValue(r.q, formatNumber(band.q, 3));
        const pass = isPass(band.type);
        for (const input of [r.db, r.q]) {
          input.disabled = pass;
          input.title = pass ? PASS_REASON : '';
        }
        r.row.classList.toggle('selected', b === selected);
        r.row.classList.toggle('off', !band.on);
        r.row.classList.toggle('pass', pass);
      });
      for (const name of AXIS_FIELDS) {
        showValue(axisForm.elements[name], String(Number(axis[name].toPrecision(7))));
      }
      const chosen = bands[selected];
      const text = chosen && isPass(chosen.type)
        ? `Band ${selected} is a ${TYPE_NAMES[chosen.type]}, a Butterworth section: its Q and gain are fixed, ` +
          'and it lies at -3 dB at its frequency.'
        : '';
      if (note.textContent !== text) note.textContent = text;
    },
  };
}
