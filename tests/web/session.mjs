// One run of the page: the zip unpacked, served under a path of its own, opened in Chromium with the clock set
// to a given moment (the page's faketime), and read back: the page's title, its pixels, its accessibility tree.
import { execFileSync } from "node:child_process";
import { mkdtemp, mkdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "./server.mjs";
import { startChromium } from "./browser.mjs";

export const zip = process.env.VELORINA_WEB_ZIP;
export const screenshotsDir = process.env.VELORINA_WEB_FAILURES ?? join(tmpdir(), "velorina-web-failures");

// Twips to the window's pixels, as the program places things: 15 to a pixel, to the nearest.
export const px = (twips) => Math.floor(twips / 15 + 0.5);

export async function unpackedPage() {
  if (!zip) throw new Error("VELORINA_WEB_ZIP names no zip of the page");
  const folder = await mkdtemp(join(tmpdir(), "velorina-page-"));
  execFileSync("unzip", ["-q", zip, "-d", folder]);
  return folder;
}

// The moment the page's clock starts at, in local time, and runs on from: Date and Date.now are moved by a
// fixed offset before the program starts, as faketime moves the desktop's clock.
function clockScript(moment) {
  return `(() => {
    const RealDate = Date;
    const offset = new RealDate(${JSON.stringify(moment)}).getTime() - RealDate.now();
    class FakeDate extends RealDate {
      constructor(...args) { if (args.length === 0) super(RealDate.now() + offset); else super(...args); }
      static now() { return RealDate.now() + offset; }
    }
    globalThis.Date = FakeDate;
  })();`;
}

export class PageSession {
  static async open({ folder, at = "2026-12-22T10:30:15", width = 1280, height = 781, scale = 1, gzip = false,
                      extraArgs = [], url } = {}) {
    const session = new PageSession();
    session.server = await serve(folder, { prefix: "/scuola/velorina/", gzip });
    session.chromium = await startChromium({ width, height, scale, extraArgs });
    session.page = await session.chromium.browser.newPage();
    session.log = [];
    session.page.on("console", (m) => session.log.push(`${m.type()}: ${m.text()}`));
    session.page.on("pageerror", (e) => session.log.push(`pageerror: ${e.message}`));
    session.cdp = await session.page.createCDPSession();
    await session.cdp.send("Emulation.setTimezoneOverride", { timezoneId: "Europe/Rome" });
    await session.page.evaluateOnNewDocument(clockScript(at));
    await session.page.goto(url ?? session.server.url);
    return session;
  }

  // Waits for the page's title, as a test on the desktop waits for the window's.
  async waitForTitle(title, timeout = 60000) {
    await this.page.waitForFunction((t) => document.title === t, { timeout, polling: 50 }, title);
  }

  title() { return this.page.title(); }

  // Shows the page at another device pixel ratio and size in CSS pixels, as a window moved to a monitor of
  // another scale (the same size) or the browser's zoom (the size shrinks as the ratio grows) does, and waits
  // until the page's canvas has the device's pixels. Headless Chromium evaluates the page's media queries, which
  // tell of the change, only when it draws a frame: each look takes a screenshot.
  async setRatio(scale, width, height, timeout = 15000) {
    await this.page.setViewport({ width, height, deviceScaleFactor: scale });
    const deadline = Date.now() + timeout;
    const canvas = () => this.page.evaluate(() => {
      const screen = document.getElementById("screen");
      return [screen.width, screen.height];
    });
    const wanted = [Math.trunc(width * scale), Math.trunc(height * scale)];
    for (;;) {
      await this.page.screenshot();
      const seen = await canvas();
      if (seen[0] === wanted[0] && seen[1] === wanted[1]) return seen;
      if (Date.now() > deadline) return seen;
    }
  }

  async moveTo(x, y) { await this.page.mouse.move(x, y); }

  // Points at a place until the page's title says the program saw the pointer there.
  async pointAt(x, y, title) {
    await this.page.mouse.move(x + 1, y);
    await this.page.mouse.move(x, y);
    await this.waitForTitle(title, 10000);
  }

  async click(x, y) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await this.page.mouse.up();
  }

  async key(name) { await this.page.keyboard.press(name); }

  // The page's pixels as RGB rows.
  async pixels() {
    const shot = await this.page.screenshot({ encoding: "base64" });
    return decodeInBrowser(this.page, `data:image/png;base64,${shot}`);
  }

  async pixel(x, y) {
    const image = await this.pixels();
    return image.at(x, y);
  }

  // Waits until the pixel at (x, y) has the colour 0xRRGGBB.
  async waitForPixel(x, y, rgb, timeout = 10000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const seen = await this.pixel(x, y);
      if (seen === rgb) return true;
      if (Date.now() > deadline) return false;
      await new Promise((resolve) => setImmediate(resolve));
    }
  }

  // An attribute of the element behind a node of the accessibility tree.
  async attributeOf(node, name) {
    const { object } = await this.cdp.send("DOM.resolveNode", { backendNodeId: node.backendDOMNodeId });
    const { result } = await this.cdp.send("Runtime.callFunctionOn", {
      objectId: object.objectId, functionDeclaration: "function (n) { return this.getAttribute(n); }",
      arguments: [{ value: name }], returnByValue: true,
    });
    return result.value;
  }

  // Chromium's accessibility tree: what screen readers read.
  async accessibilityTree() {
    const { nodes } = await this.cdp.send("Accessibility.getFullAXTree");
    return new AccessibilityTree(nodes);
  }

  // Waits until `test` holds of the accessibility tree, and gives that tree.
  async waitForTree(test, timeout = 15000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const tree = await this.accessibilityTree();
      if (test(tree)) return tree;
      if (Date.now() > deadline) return tree;
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  // Keeps a screenshot and the page's console of a failing test.
  async keepFailure(name) {
    await mkdir(screenshotsDir, { recursive: true });
    const file = join(screenshotsDir, `${name.replace(/[^A-Za-z0-9_-]+/g, "_")}.png`);
    await this.page.screenshot({ path: file }).catch(() => {});
    await writeFile(file.replace(/\.png$/, ".log"), this.log.join("\n"));
    return file;
  }

  async close() {
    await this.chromium?.close();
    await this.server?.close();
  }
}

export class Image {
  constructor(width, height, rgba) { Object.assign(this, { width, height, rgba }); }
  at(x, y) {
    const i = (y * this.width + x) * 4;
    return (this.rgba[i] << 16) | (this.rgba[i + 1] << 8) | this.rgba[i + 2];
  }
}

// PNG decoding by the browser itself: no image library of ours. It runs in the program's page, which a page
// of its own would send to the background, where the program is no longer drawn.
export async function decodeInBrowser(page, url) {
  const { width, height, data } = await page.evaluate(async (source) => {
    // As the file holds them: no gamma or colour profile applied.
    const bitmap = await createImageBitmap(await (await fetch(source)).blob(), { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let binary = "";
    for (let i = 0; i < pixels.length; i += 0x8000) binary += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, data: btoa(binary) };
  }, url);
  return new Image(width, height, Buffer.from(data, "base64"));
}

export class AccessibilityTree {
  constructor(nodes) {
    this.nodes = nodes.filter((n) => !n.ignored);
    this.byId = new Map(nodes.map((n) => [n.nodeId, n]));
  }
  static value(field) { return field?.value?.value ?? field?.value; }
  role(node) { return AccessibilityTree.value(node.role); }
  name(node) { return AccessibilityTree.value(node.name) ?? ""; }
  description(node) { return AccessibilityTree.value(node.description) ?? ""; }
  property(node, name) {
    const found = (node.properties ?? []).find((p) => p.name === name);
    return found ? found.value.value ?? found.value.relatedNodes : undefined;
  }
  find(role, name) {
    return this.nodes.find((n) => this.role(n) === role && (name === undefined || this.name(n) === name));
  }
  all(role) { return this.nodes.filter((n) => this.role(n) === role); }
  children(node) { return (node.childIds ?? []).map((id) => this.byId.get(id)).filter((n) => n && !n.ignored); }
  // The text that a node holds, as a screen reader reads a live region's.
  text(node) {
    if (this.role(node) === "StaticText") return this.name(node);
    return this.children(node).map((c) => this.text(c)).join("");
  }
  // The node that the page's focused element names as its active descendant, else the focused node.
  focused() {
    for (const n of this.nodes) {
      const active = this.property(n, "activedescendant");
      if (active && active.length) return this.nodes.find((m) => m.backendDOMNodeId === active[0].backendDOMNodeId);
    }
    return this.nodes.find((n) => this.property(n, "focused") === true);
  }
}
