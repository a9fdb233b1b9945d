// Undo and redo over whole settings. Each change records the settings it
// replaces; the changes of one gesture (a drag, a pinch, a run of wheel
// turns or key presses on one band) share a group and make one step.

const GROUP_PAUSE_MS = 1000; // a pause this long ends a group

export function createHistory(limit = 500) {
  let undoStack = [];
  let redoStack = [];
  let lastGroup = null;
  let lastTime = -Infinity;
  return {
    /** Call before a change replaces `before`; a group continues a step. */
    record(before, group = null, now = performance.now()) {
      const continues = group !== null && group === lastGroup && now - lastTime < GROUP_PAUSE_MS;
      lastGroup = group;
      lastTime = now;
      if (continues) return;
      undoStack.push(before);
      if (undoStack.length > limit) undoStack.shift();
      redoStack = [];
    },
    /** The settings to go back to (null if none); `current` becomes redoable. */
    undo(current) {
      lastGroup = null;
      if (undoStack.length === 0) return null;
      redoStack.push(current);
      return undoStack.pop();
    },
    redo(current) {
      lastGroup = null;
      if (redoStack.length === 0) return null;
      undoStack.push(current);
      return redoStack.pop();
    },
    canUndo: () => undoStack.length > 0,
    canRedo: () => redoStack.length > 0,
    clear() {
      undoStack = [];
      redoStack = [];
      lastGroup = null;
    },
  };
}
