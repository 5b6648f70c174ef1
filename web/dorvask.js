// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's front end of the two window models, which run in WebAssembly
// (core.wasm, the core's own C++): it tells a model what the reader did to
// a control, and shows what the model then holds. Every caption, list,
// default and rule is the model's; this file knows only how a kind of
// control is shown and used in a page. Each element is tied to its
// control by data-id, the control's place in its window's model (and
// named by data-control, the control's name), and each window to its model
// by data-window.

// The numbers this file shares with the models (the windows, the kinds of
// control, what a menu command does), as make_page wrote them into the page.
const { kinds, actions } = JSON.parse(document.getElementById('contract').textContent);

// The reader's decimal separator, for reading and writing alike: the
// page's own (data-separator) where the browser speaks the page's
// language, or else the browser's number formats', whose first use takes
// some 16 ms of the page's thread.
function separator() {
  const page = document.documentElement;
  if (navigator.language.split('-')[0].toLowerCase() === page.lang && page.dataset.separator) {
    return page.dataset.separator.charCodeAt(0);
  }
  const decimal = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
  return (decimal ? decimal.value : '.').charCodeAt(0);
}

// The module, with the three calls of the C library's output that it
// imports and never makes. It is fetched once: compiled as it comes in
// where the host gives it its type, and from its bytes where the host
// gives it another (which the streaming compile refuses). A module that
// is not there, or that the browser may not compile (no WebAssembly, or a
// host's policy that forbids it), is a failure that start() says.
async function loadCore() {
  if (typeof WebAssembly !== 'object') throw new Error('this browser runs no WebAssembly');
  let memory;
  const fd_write = (fd, iovs, count, written) => {
    const view = new DataView(memory.buffer);
    let total = 0;
    for (let i = 0; i < count; i++) total += view.getUint32(iovs + 8 * i + 4, true);
    view.setUint32(written, total, true);
    return 0;
  };
  const imports = { wasi_snapshot_preview1: { fd_write, fd_close: () => 0, fd_seek: () => 0 } };
  // The page names the module (its name carries its content's hash).
  const url = document.querySelector('link[rel="preload"][type="application/wasm"]').href;
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  const type = (response.headers.get('Content-Type') ?? '').split(';')[0].trim().toLowerCase();
  const { instance } = type === 'application/wasm'
    ? await WebAssembly.instantiateStreaming(response, imports)
    : await WebAssembly.instantiate(await response.arrayBuffer(), imports);
  memory = instance.exports.memory;
  instance.exports._initialize();
  return new Core(instance.exports);
}

// Texts go in and out through one buffer in the module's memory, as
// UTF-16, which is what JavaScript's strings are.
class Core {
  constructor(exports) {
    this.x = exports;
  }

  // (The buffer is asked for first: making room may grow the memory, and
  // a view on the memory as it was would be cut off.)
  read(length) {
    const at = this.x.buffer(0);
    const units = new Uint16Array(this.x.memory.buffer, at, length);
    let text = '';
    for (let i = 0; i < length; i += 8192) text += String.fromCharCode.apply(null, units.subarray(i, i + 8192));
    return text;
  }

  write(text) {
    const at = this.x.buffer(text.length);
    const units = new Uint16Array(this.x.memory.buffer, at, text.length);
    for (let i = 0; i < text.length; i++) units[i] = text.charCodeAt(i);
    return text.length;
  }
}

// One window's controls: the model's, and the page's elements for them.
// Until the core is there (attach), what the reader does is kept, in
// order, and told to the model then.
class WindowView {
  constructor(root) {
    this.core = null;
    this.window = Number(root.dataset.window);
    this.root = root;
    // Each element carries its control's place in the model (data-id) and
    // its kind (data-kind), and the window its Tab stops.
    this.controls = [];
    const byId = new Map();
    for (const element of root.querySelectorAll('[data-id]')) {
      const id = Number(element.dataset.id);
      const c = { id, kind: Number(element.dataset.kind), element };
      this.controls.push(c);
      byId.set(id, c);
    }
    this.stops = root.dataset.focusOrder.split(' ').map((id) => byId.get(Number(id))?.element).filter(Boolean);
    this.pending = [];
  }

  // What the reader changed before this script ran, as the page was
  // written: kept as if it had been done now.
  keepEarlierChanges() {
    for (const c of this.controls) {
      const e = c.element;
      if ((c.kind === kinds.typedList || c.kind === kinds.field) && e.value !== e.defaultValue) this.typed(c, e);
      else if (c.kind === kinds.list && !e.options[e.selectedIndex]?.defaultSelected) this.picked(c, e.selectedIndex);
      else if (c.kind === kinds.option && e.checked && !e.defaultChecked) this.clicked(c);
    }
  }

  // The core is in: what was kept is done, in order, and the window shown.
  // The window reads and writes its numbers with `separator`.
  attach(core, separator) {
    this.core = core;
    this.separator = separator;
    for (const act of this.pending.splice(0)) act();
    this.show();
  }

  // Done now, or kept until the core is in. A field typed in again and
  // again while the core is away is told its last state only.
  act(c, act, coalesce = false) {
    if (this.core) {
      act();
      return;
    }
    const last = this.pending[this.pending.length - 1];
    if (coalesce && last?.c === c) this.pending.pop();
    this.pending.push(Object.assign(act, { c }));
  }

  text(c) {
    return this.core.read(this.core.x.text(this.window, c.id));
  }

  show() {
    if (!this.core) return;
    for (const c of this.controls) this.showControl(c);
  }

  showControl(c) {
    const { core, window } = this;
    const x = core.x;
    const element = c.element;
    switch (c.kind) {
      case kinds.label:
        setIfChanged(element, 'textContent', this.text(c));
        break;
      case kinds.option:
        setIfChanged(element, 'checked', x.checked(window, c.id) !== 0);
        break;
      case kinds.typedList:
        this.showField(c, element);
        this.showName(c, element);
        showEntries(this, c, element.parentElement.querySelector('[role="listbox"]'));
        break;
      case kinds.list: {
        const entries = this.entries(c);
        if (c.shownEntries !== entries) {
          if (element.options.length !== entries.length || entries.some((e, k) => element.options[k].text !== e)) {
            element.replaceChildren(...entries.map((e) => new Option(e)));
          }
          c.shownEntries = entries;
        }
        setIfChanged(element, 'selectedIndex', x.selected(window, c.id));
        break;
      }
      case kinds.field:
      case kinds.cell:
        this.showField(c, element);
        setIfChanged(element, 'disabled', x.enabled(window, c.id) === 0);
        this.showName(c, element);
        break;
      default:
    }
  }

  showName(c, element) {
    const name = this.core.read(this.core.x.accessible_name(this.window, c.id));
    if (name && element.getAttribute('aria-label') !== name) element.setAttribute('aria-label', name);
  }

  // A list's entries, read again from the model only when it filled the
  // list anew.
  entries(c) {
    const { core, window } = this;
    const version = core.x.items_version(window, c.id);
    if (c.entries && c.entriesVersion === version) return c.entries;
    const entries = [];
    for (let k = 0, n = core.x.item_count(window, c.id); k < n; k++) entries.push(core.read(core.x.item(window, c.id, k)));
    c.entries = entries;
    c.entriesVersion = version;
    c.shownEntries = null;
    return entries;
  }

  // What the reader typed into a field: the model vets it, and a rejected
  // text is eaten back from the caret, as the desktop's fields do.
  typed(c, element) {
    const value = element.value;
    const start = element.selectionStart ?? value.length;
    const end = element.selectionEnd ?? start;
    const [cursor, anchor] = element.selectionDirection === 'backward' ? [start, end] : [end, start];
    this.act(c, () => {
      this.core.x.typed(this.window, c.id, this.core.write(value), cursor, anchor);
      this.show();
    }, true);
  }

  // A field's text as the model holds it; where the model wrote it since
  // it was last shown, with the model's caret and selection in the field
  // that the reader is in.
  showField(c, element) {
    const { core, window } = this;
    const text = this.text(c);
    const written = core.x.written(window, c.id);
    if (written === c.written && element.value === text) return;
    if (element.value !== text) element.value = text;
    if (written === c.written) return;
    c.written = written;
    if (document.activeElement !== element) {
      // A field that the reader is not in is given the caret behind its
      // text, as any text written into it from a script is; a text that
      // stays as it was is written anew for that.
      if (element.selectionStart !== text.length) {
        element.value = '';
        element.value = text;
      }
      return;
    }
    const cursor = core.x.cursor(window, c.id);
    const anchor = core.x.anchor(window, c.id);
    element.setSelectionRange(Math.min(cursor, anchor), Math.max(cursor, anchor), cursor < anchor ? 'backward' : 'forward');
  }

  picked(c, index) {
    this.act(c, () => {
      this.core.x.picked(c.id, index);
      this.show();
    });
  }

  clicked(c) {
    this.act(c, () => {
      this.core.x.clicked(c.id);
      this.show();
    });
  }

  // Whether Tab stops at an element now, by the model's rule.
  isTabStop(element) {
    const c = this.controls.find((d) => d.element === element);
    return c !== undefined && this.core.x.tab_stop(this.window, c.id) !== 0;
  }
}

// Tab, with or without Shift: WebKitGTK names Shift+Tab's key (GTK's
// ISO_Left_Tab) "Unidentified", on the Tab key.
const isTab = (event) => event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');

function setIfChanged(element, property, value) {
  if (element[property] !== value) element[property] = value;
}

// The entries of a list whose field takes typing, in its drop-down.
function showEntries(view, c, listbox) {
  const entries = view.entries(c);
  const selected = view.core.x.selected(view.window, c.id);
  const options = listbox.children;
  if (c.shownEntries !== entries
      && (options.length !== entries.length || entries.some((e, k) => options[k].textContent !== e))) {
    listbox.replaceChildren(
      ...entries.map((e, k) => {
        const option = document.createElement('li');
        option.setAttribute('role', 'option');
        option.id = `${listbox.id}-${k}`;
        option.textContent = e;
        return option;
      }),
    );
  }
  c.shownEntries = entries;
  for (let k = 0; k < options.length; k++) {
    const value = String(k === selected);
    if (options[k].getAttribute('aria-selected') !== value) options[k].setAttribute('aria-selected', value);
  }
}

// A list's drop-down and a menu stand over the page: as popovers where the
// browser has them, and else (Safari before 17) by their class alone, which
// the style sheet shows over the page.
const popovers = typeof HTMLElement.prototype.showPopover === 'function';

function showPopup(popup) {
  popup.classList.add('shown');
  if (popovers) popup.showPopover();
}

function hidePopup(popup) {
  if (popovers) popup.hidePopover();
  popup.classList.remove('shown');
}

// The part of the page that is on the screen (the on-screen keyboard's
// room left out), as getBoundingClientRect counts.
function screenArea() {
  const v = window.visualViewport;
  if (!v) return { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
  return { left: v.offsetLeft, top: v.offsetTop, right: v.offsetLeft + v.width, bottom: v.offsetTop + v.height };
}

// Puts a shown popup's corner at a point of the screen, whatever box it is
// placed in: the top layer's, or where there are no popovers the nearest
// that holds fixed boxes (in older WebKit, a query container is one).
function placeAt(popup, left, top) {
  popup.style.left = `${left}px`;
  popup.style.top = `${top}px`;
  const at = popup.getBoundingClientRect();
  popup.style.left = `${2 * left - at.left}px`;
  popup.style.top = `${2 * top - at.top}px`;
}

// A list whose field takes typing: a combobox with a drop-down of its
// entries, opened by its arrow, Down or Alt+Down, walked with the arrow
// keys, picked with Enter or a click, closed with Escape.
function wireCombo(view, c) {
  const input = c.element;
  const box = input.parentElement;
  const listbox = box.querySelector('[role="listbox"]');
  let active = -1;
  const options = () => [...listbox.children];
  const setActive = (k) => {
    active = k;
    options().forEach((o, i) => o.classList.toggle('active', i === k));
    if (k >= 0) {
      input.setAttribute('aria-activedescendant', options()[k].id);
      options()[k].scrollIntoView({ block: 'nearest' });
    } else {
      input.removeAttribute('aria-activedescendant');
    }
  };
  const isOpen = () => input.getAttribute('aria-expanded') === 'true';
  // Below the field, or above it where there is more room there, and no
  // taller than the room, so that every entry can be reached on the screen.
  const place = () => {
    const field = box.getBoundingClientRect();
    const area = screenArea();
    const scrolled = listbox.scrollTop;
    listbox.style.minWidth = `${field.width}px`;
    listbox.style.maxHeight = 'none';
    const wanted = listbox.offsetHeight;
    const below = Math.max(area.bottom - field.bottom, 0);
    const above = Math.max(field.top - area.top, 0);
    const down = wanted <= below || below >= above;
    const height = Math.min(wanted, down ? below : above);
    listbox.style.maxHeight = `${height}px`;
    listbox.scrollTop = scrolled;
    const left = Math.max(area.left, Math.min(field.left, area.right - listbox.offsetWidth));
    placeAt(listbox, left, down ? field.bottom : field.top - height);
  };
  // It stands where the field stood: when the page scrolls from where it
  // was as the list opened, it closes (its own scrolling is its own, and
  // a scroll's event may come after the list has opened).
  let openedAt = [0, 0];
  const scrolled = () => {
    if (window.scrollX !== openedAt[0] || window.scrollY !== openedAt[1]) close();
  };
  const open = (start) => {
    if (!isOpen()) {
      showPopup(listbox);
      place();
      input.setAttribute('aria-expanded', 'true');
      openedAt = [window.scrollX, window.scrollY];
      window.addEventListener('scroll', scrolled, { passive: true });
      // When the screen's room changes, as when an on-screen keyboard
      // comes up, it is placed anew.
      window.visualViewport?.addEventListener('resize', place);
    }
    const selected = options().findIndex((o) => o.getAttribute('aria-selected') === 'true');
    setActive(start === 'selected' ? selected : start === 'last' ? options().length - 1 : start);
  };
  const close = () => {
    if (!isOpen()) return;
    window.removeEventListener('scroll', scrolled);
    window.visualViewport?.removeEventListener('resize', place);
    setActive(-1);
    hidePopup(listbox);
    input.setAttribute('aria-expanded', 'false');
  };
  const pick = (k) => {
    close();
    view.picked(c, k);
    input.focus();
  };
  input.addEventListener('keydown', (event) => {
    const count = options().length;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const down = event.key === 'ArrowDown';
      if (isOpen()) {
        if (!down && event.altKey) close();
        else setActive(down ? Math.min(active + 1, count - 1) : Math.max(active - 1, 0));
      } else if (event.altKey) {
        if (down) open('selected');
      } else {
        // Closed, the arrows pick the entry after or before the one shown,
        // as the desktop's lists do.
        const next = options().findIndex((o) => o.getAttribute('aria-selected') === 'true') + (down ? 1 : -1);
        if (next >= 0 && next < count) view.picked(c, next);
      }
    } else if (event.key === 'Enter' && isOpen() && active >= 0) {
      event.preventDefault();
      pick(active);
    } else if (event.key === 'Escape' && isOpen()) {
      event.preventDefault();
      close();
    }
  });
  input.addEventListener('blur', close);
  box.querySelector('.open').addEventListener('pointerdown', (event) => {
    event.preventDefault();  // the field keeps the focus
    // (The arrow is on the screen: scrolling the field into view would
    // close the list that opens.)
    input.focus({ preventScroll: true });
    if (isOpen()) close();
    else open('selected');
  });
  listbox.addEventListener('pointerdown', (event) => event.preventDefault());
  // A drag or a wheel in the list moves the list alone. Where it can
  // scroll, overscroll-behavior keeps the page still; where it cannot
  // scroll the way the finger goes (at its end, or with every entry on
  // show), or the browser has no overscroll-behavior, nothing moves.
  const atEdge = (towardEnd) => (towardEnd
    ? listbox.scrollTop + listbox.clientHeight >= listbox.scrollHeight - 1
    : listbox.scrollTop <= 0);
  let fingerY = 0;
  listbox.addEventListener('touchstart', (event) => {
    fingerY = event.touches[0].clientY;
  }, { passive: true });
  listbox.addEventListener('touchmove', (event) => {
    const y = event.touches[0].clientY;
    if (event.cancelable && y !== fingerY && atEdge(y < fingerY)) event.preventDefault();
    fingerY = y;
  }, { passive: false });
  listbox.addEventListener('wheel', (event) => {
    if (event.deltaY !== 0 && atEdge(event.deltaY > 0)) event.preventDefault();
  }, { passive: false });
  listbox.addEventListener('click', (event) => {
    const k = options().indexOf(event.target.closest('[role="option"]'));
    if (k >= 0) pick(k);
  });
}

// Every control of a window, told to its model when the reader uses it.
function wire(view) {
  for (const c of view.controls) {
    const element = c.element;
    if (!element) continue;
    if (c.kind === kinds.typedList || c.kind === kinds.field) {
      // One keystroke of a decimal separator types the one that the field
      // reads, where the keypad offers only the other (the model's rule).
      element.addEventListener('beforeinput', (event) => {
        if (event.inputType !== 'insertText' || event.data?.length !== 1 || !view.core) return;
        const typed = String.fromCharCode(view.core.x.keystroke(event.data.charCodeAt(0), view.separator));
        if (typed === event.data ) return;
        event.preventDefault();
        element.setRangeText(typed, element.selectionStart, element.selectionEnd, 'end');
        view.typed(c, element);
      });
      element.addEventListener('input', (event) => {
        if (!event.isComposing) view.typed(c, element);
      });
      element.addEventListener('compositionend', () => view.typed(c, element));
      if (c.kind === kinds.typedList) wireCombo(view, c);
    } else if (c.kind === kinds.list) {
      element.addEventListener('change', () => view.picked(c, element.selectedIndex));
    } else if (c.kind === kinds.option) {
      // A click on the option already chosen sets its mode up again, as on
      // the desktop; the arrow keys choose and click the next one, and,
      // as on the desktop, stop at the group's ends instead of going round.
      element.addEventListener('click', () => view.clicked(c));
      element.addEventListener('keydown', (event) => {
        const group = [...document.getElementsByName(element.name)];
        const back = event.key === 'ArrowUp' || event.key === 'ArrowLeft';
        const on = event.key === 'ArrowDown' || event.key === 'ArrowRight';
        if ((back && element === group[0]) || (on && element === group[group.length - 1])) event.preventDefault();
      });
    }
  }
}

// Tab walks the window in its own order, as the desktop's does: the given
// value first, from the menu bar, and out of the page after the last stop,
// stopping where the model says Tab stops now.
function keepTabOrder(view, menuBar) {
  document.addEventListener('keydown', (event) => {
    // (Until the core is in, Tab walks the page as it stands.)
    if (!isTab(event) || event.altKey || event.ctrlKey || event.metaKey || !view.core) return;
    const stops = view.stops;
    const here = document.activeElement;
    const step = event.shiftKey ? -1 : 1;
    let at = stops.indexOf(here);
    if (at < 0 && menuBar.contains(here) && !event.shiftKey) at = -1;
    else if (at < 0) return;
    for (let k = at + step; k >= 0 && k < stops.length; k += step) {
      if (view.isTabStop(stops[k])) {
        event.preventDefault();
        stops[k].focus();
        // A field reached by Tab has its whole text selected, as the
        // browser's own Tab and the desktop's leave it.
        if (stops[k].type === 'text') stops[k].select();
        return;
      }
    }
    if (at >= 0 && event.shiftKey) {
      event.preventDefault();
      menuBar.querySelector('[tabindex="0"]').focus();
    }
  });
}

// The menu bar, as a desktop's is used: Left and Right along it, Down,
// Enter or Space to open a menu, Escape to close it.
function wireMenus(menuBar, commands) {
  const titles = [...menuBar.querySelectorAll('[role="menuitem"]')];
  const menuOf = (title) => document.getElementById(title.getAttribute('aria-controls'));
  const rove = (title) => {
    for (const t of titles) t.tabIndex = t === title ? 0 : -1;
    title.focus();
  };
  const closeAll = () => {
    for (const t of titles) {
      if (t.getAttribute('aria-expanded') === 'true') {
        t.setAttribute('aria-expanded', 'false');
        hidePopup(menuOf(t));
      }
    }
  };
  const open = (title) => {
    closeAll();
    const menu = menuOf(title);
    showPopup(menu);
    // Under its title, and on the screen.
    const rect = title.getBoundingClientRect();
    const area = screenArea();
    placeAt(menu, Math.max(area.left, Math.min(rect.left, area.right - menu.offsetWidth)), rect.bottom);
    title.setAttribute('aria-expanded', 'true');
    rove(title);
    menu.querySelector('[role="menuitem"]').focus();
  };
  for (const [k, title] of titles.entries()) {
    const menu = menuOf(title);
    title.addEventListener('click', () => (title.getAttribute('aria-expanded') === 'true' ? closeAll() : open(title)));
    title.addEventListener('keydown', (event) => {
      const next = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (next) {
        event.preventDefault();
        rove(titles[(k + next + titles.length) % titles.length]);
      } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        open(title);
      }
    });
    menu.addEventListener('keydown', (event) => {
      const next = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (event.key === 'Escape' || isTab(event)) {
        event.preventDefault();
        closeAll();
        rove(title);
      } else if (next) {
        event.preventDefault();
        open(titles[(k + next + titles.length) % titles.length]);
      } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();  // one command a menu: it keeps the focus
      }
    });
    for (const item of menu.querySelectorAll('[role="menuitem"]')) {
      item.addEventListener('click', () => {
        closeAll();
        rove(title);
        commands[Number(item.dataset.action)]?.(Number(item.dataset.window));
      });
    }
  }
  document.addEventListener('pointerdown', (event) => {
    if (!menuBar.contains(event.target) && !event.target.closest('[role="menu"]')) closeAll();
  });
}

// The control of the main window that last had the focus: where a dialog
// gives it back, as the desktop's windows give it back to the window's
// control that had it before its menu was used.
// Until the reader moves it, the one it starts in (the browser may have
// put it there before this script came in).
let lastInWindow = document.querySelector('#frmDorvask [autofocus]');
document.getElementById('frmDorvask').addEventListener('focusin', (event) => { lastInWindow = event.target; });

// A dialog of the page, modal as the desktop's windows are; the focus goes
// back to the window's control that had it when the dialog closes.
function showModal(dialog, focus) {
  const back = lastInWindow ?? document.activeElement;
  // (The browser puts it back where it was, on the menu, before it tells
  // of the close; where the reader has moved it on since, it stays.)
  dialog.addEventListener('close', () => {
    const now = document.activeElement;
    if (!now || now === document.body || now.closest('header, [role="menu"]')) back?.focus();
  }, { once: true });
  dialog.showModal();
  focus?.focus();
}

// Where the calculator cannot start, the page says so in its place, and
// the window that it cannot work takes no input.
function cannotStart() {
  const failure = document.getElementById('failure');
  failure.textContent = failure.dataset.message;
  for (const e of document.querySelectorAll('#frmDorvask > fieldset, #menuBar button')) e.disabled = true;
  document.documentElement.dataset.failed = '';
}

async function start() {
  // The core comes in and compiles off the page's thread while the window
  // is wired: what the reader does meanwhile is kept until it is in.
  const loading = loadCore();
  loading.catch(cannotStart);
  const main = document.getElementById('frmDorvask');
  const gears = new WindowView(main);
  wire(gears);
  gears.keepEarlierChanges();
  const menuBar = document.getElementById('menuBar');
  keepTabOrder(gears, menuBar);
  // What the reader does from here on is kept.
  performance.mark('dorvask-listening');

  // The page's dialogs for the program's other windows, each with its
  // model's view once it has been opened.
  const dialogs = new Map([...document.querySelectorAll('dialog[data-window]')]
    .map((dialog) => [Number(dialog.dataset.window), { dialog, view: null }]));
  for (const { dialog } of dialogs.values()) {
    dialog.querySelector('.close').addEventListener('click', () => dialog.close());
  }
  const about = document.getElementById('aboutBox');
  // (Asked once the core is in: where the browser's language is not the
  // page's, Intl's first use takes a frame or so, which would hold back
  // the first paint of a page whose HTML has all come.)
  let sep;
  const readerSeparator = () => (sep ??= separator());
  wireMenus(menuBar, {
    // Each opening starts from an empty window, as a new one on the desktop.
    [actions.openWindow]: async (window) => {
      const core = await loading;
      const opened = dialogs.get(window);
      core.x.open(window, readerSeparator());
      if (!opened.view) {
        opened.view = new WindowView(opened.dialog);
        opened.view.attach(core, readerSeparator());
        wire(opened.view);
      }
      opened.view.show();
      showModal(opened.dialog, opened.view.stops[0]);
    },
    [actions.showAbout]: () => showModal(about),
  });

  let core;
  try {
    core = await loading;
  } catch {
    return;  // said by cannotStart
  }
  core.x.open(gears.window, readerSeparator());
  // The focus starts where the window has it, with the model's caret,
  // whether the browser has done the page's autofocus yet or not (a busy
  // WebKit does it after the core is in, with the caret in front).
  const first = main.querySelector('[autofocus]');
  if (first && (!document.activeElement || document.activeElement === document.body)) first.focus({ preventScroll: true });
  gears.attach(core, readerSeparator());
  // The window is the core's now, with all that the reader did before.
  document.documentElement.dataset.ready = '';
  performance.mark('dorvask-ready');
  // Kept for offline use once everything is in.
  if ('serviceWorker' in navigator) {
    const register = () => navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register, { once: true });
  }
}

start();
