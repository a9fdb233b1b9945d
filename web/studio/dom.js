// DOM helpers: one place that adds and removes listeners (passive unless
// the handler must cancel the default), and style writes that touch the DOM
// only when the value changed.

export function on(target, type, handler, { passive = true, capture = false } = {}) {
  target.addEventListener(type, handler, { passive, capture });
  return () => target.removeEventListener(type, handler, { capture });
}

const written = new WeakMap();

/** Sets element.style[name] = value unless it already holds that value. */
export function setStyle(element, name, value) {
  let styles = written.get(element);
  if (!styles) {
    styles = {};
    written.set(element, styles);
  }
  if (styles[name] !== value) {
    styles[name] = value;
    element.style[name] = value;
  }
}

/** Creates an element with attributes and children. */
export function el(tag, attributes = {}, ...children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    element.setAttribute(name, value);
  }
  element.append(...children);
  return element;
}
