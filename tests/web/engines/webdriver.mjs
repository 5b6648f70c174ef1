// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The few commands of the W3C WebDriver protocol (over HTTP) that the
// page's checks send to WebKit's drivers, WebKitWebDriver and WPEWebDriver.
export const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

export class WebDriverClient {
  constructor(base) {
    this.base = base.replace(/\/$/, '');
    this.sessionId = null;
  }

  async command(method, path, body) {
    const init = { method, headers: { 'content-type': 'application/json; charset=utf-8' }, signal: AbortSignal.timeout(120_000) };
    if (body !== undefined) init.body = JSON.stringify(body);
    const response = await fetch(this.base + path, init);
    const text = await response.text();
    let json;
    try {
      json = JSON.parse(text);
    } catch {
      json = { value: { error: 'not JSON', message: text } };
    }
    if (!response.ok) throw new Error(`${method} ${path}: ${response.status} ${json.value?.error}: ${json.value?.message}`);
    return json.value;
  }

  session(path) {
    return `/session/${this.sessionId}${path}`;
  }

  async newSession(alwaysMatch) {
    const value = await this.command('POST', '/session', { capabilities: { alwaysMatch } });
    this.sessionId = value.sessionId;
    this.capabilities = value.capabilities;
    return value;
  }

  deleteSession() {
    const id = this.sessionId;
    this.sessionId = null;
    return this.command('DELETE', `/session/${id}`);
  }

  status() { return this.command('GET', '/status'); }
  navigate(url) { return this.command('POST', this.session('/url'), { url }); }
  refresh() { return this.command('POST', this.session('/refresh'), {}); }
  execute(script, args = []) { return this.command('POST', this.session('/execute/sync'), { script, args }); }
  executeAsync(script, args = []) { return this.command('POST', this.session('/execute/async'), { script, args }); }
  setTimeouts(timeouts) { return this.command('POST', this.session('/timeouts'), timeouts); }
  async findElement(css) {
    return (await this.command('POST', this.session('/element'), { using: 'css selector', value: css }))[ELEMENT];
  }
  elementClick(id) { return this.command('POST', this.session(`/element/${id}/click`), {}); }
  performActions(actions) { return this.command('POST', this.session('/actions'), { actions }); }
  setWindowRect(rect) { return this.command('POST', this.session('/window/rect'), rect); }
  switchToFrame(id) { return this.command('POST', this.session('/frame'), { id }); }
}
