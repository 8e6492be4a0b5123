// What the page's test files share: a fresh page for each test, the year screen's places, and the Linux build's
// screenshots that the page's pixels are held against.
import { after, before, test } from "node:test";
import { readFileSync } from "node:fs";
import { rm } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { PageSession, decodeInBrowser, px, unpackedPage } from "./session.mjs";

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const kNight = 0x500055;
export const kBackground = 0xffffc0;

// Places on the year screen in its pixels, from the layout's worked values (marker n at Left, Top twips, 8 x 32
// pixels, later markers above earlier ones): points of each marker that no later marker covers.
export const kMarkers = {
  1: { x: 400, y: 150, date: "23 settembre", title: "Equinozio" },
  90: { x: 697, y: 281, date: "21 dicembre", title: "Solstizio invernale" },
  180: { x: 419, y: 445, date: "21 marzo", title: "Equinozio di primavera" },
  272: { x: 103, y: 324, date: "21 giugno", title: "Solstizio estivo" },
  365: { x: 392, y: 160, date: "22 settembre", title: "Velorina" },
};

// The rectangles that fonts and the button's style draw, in twips, as the Windows build's test has them: the
// strip of the date and the upper season labels, the lower season labels, the button.
const kDrawnByFonts = [[0, 0, 1e6, 955 + 735], [990, 6876, 2655, 735], [7920, 6876, 2655, 735], [5332.5, 7162.5, 1215, 495]];
// Whether a device pixel at a scale lies in one of them.
export const drawnByFonts = (x, y, scale = 1) =>
  kDrawnByFonts.some(([l, t, w, h]) => x / scale >= px(l) - 1 && x / scale <= px(l + w) + 1 &&
                                       y / scale >= px(t) - 1 && y / scale <= px(t + h) + 1);

// A screenshot of the Linux build's window that its end-to-end tests save for the README.
export function linuxScreenshot(page, name) {
  const png = readFileSync(join(repo, "docs/screenshots", name)).toString("base64");
  return decodeInBrowser(page, `data:image/png;base64,${png}`);
}

// How the page's pixels differ from the Linux build's on the rows that both have: outside the boxes of texts
// and the button (where the first such pixel is), and inside them.
export function unlikeLinux(page, linux, scale = 1) {
  let elsewhere = 0, first = "", inText = 0, textPixels = 0;
  for (let y = 0; y < Math.min(page.height, linux.height); ++y)
    for (let x = 0; x < page.width; ++x) {
      const same = page.at(x, y) === linux.at(x, y);
      if (drawnByFonts(x, y, scale)) {
        ++textPixels;
        if (!same) ++inText;
      } else if (!same && elsewhere++ === 0) first = `${x},${y}`;
    }
  return { elsewhere, first, inText, textPixels };
}

let folder;
before(async () => { folder = await unpackedPage(); });
after(async () => { await rm(folder, { recursive: true, force: true }); });
export const pageFolder = () => folder;

// Each test gets a fresh page; a failing one keeps its screenshot and the page's console.
export function pageTest(name, body, options = {}) {
  test(name, { timeout: 180000 }, async () => {
    const session = await PageSession.open({ folder, ...options });
    try {
      if (!options.noProgram) await session.waitForTitle("Form1");
      await body(session);
    } catch (error) {
      const kept = await session.keepFailure(name);
      error.message += `\n  screenshot: ${kept}`;
      throw error;
    } finally {
      await session.close();
    }
  });
}
