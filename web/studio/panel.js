// The side panel: per band an on switch, a type selector and readouts of
// Hz, dB and Q as the engine holds them, each of which can be typed into;
// and the axis settings. Readouts are written only when they changed and
// never while the user is typing in them.
import { el, on } from './dom.js';
import { BAND_COLOURS } from './draw.js';
import { TYPE_NAMES, USER_BANDS } from './settings.js';

const shown = new WeakMap();
function showValue(input, text) {
  if (document.activeElement !== input && shown.get(input) !== text) {
    shown.set(input, text);
    input.value = text;
  }
}

const formatNumber = (v, digits) => (Number.isFinite(v) ? String(Number(v.toFixed(digits))) : String(v));

/** studio: { select(b), change(b, fields), setAxis(axis), fail(message) } */
export function buildPanel(table, axisForm, studio) {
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
        const value = Number(input.value.trim());
        shown.delete(input);
        if (input.value.trim() === '' || !Number.isFinite(value)) {
          studio.fail(`band ${b}: "${input.value}" is not a number`);
          return;
        }
        studio.change(b, { [field]: value });
      });
    }
  }

  on(axisForm, 'submit', (e) => {
    e.preventDefault();
    const value = (name) => Number(axisForm.elements[name].value);
    studio.setAxis({
      minDb: value('minDb'),
      maxDb: value('maxDb'),
      minHz: value('minHz'),
      maxHz: value('maxHz'),
      points: value('points'),
      span: value('span'),
    });
  }, { passive: false });

  return {
    /** bands as the engine holds them; selected band; axis as applied. */
    update(bands, selected, axis) {
      bands.forEach((band, b) => {
        const r = rows[b];
        r.state.checked = band.on;
        showValue(r.type, String(band.type));
        showValue(r.hz, formatNumber(band.frequency, 2));
        showValue(r.db, formatNumber(band.gain, 2));
        showValue(r.q, formatNumber(band.q, 3));
        r.row.classList.toggle('selected', b === selected);
        r.row.classList.toggle('off', !band.on);
      });
      // Single-precision limits shown with the digits that name them.
      for (const [name, v] of Object.entries(axis)) {
        showValue(axisForm.elements[name], String(Number(v.toPrecision(7))));
      }
    },
  };
}
