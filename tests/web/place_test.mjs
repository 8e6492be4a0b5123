// Where the page's accessible elements lie: each on the place where its object is drawn, in CSS pixels (the
// program's logical pixels), as a magnifier that follows the focus, a screen reader's focus ring and touch
// exploration look for it. Run with page_test.mjs by CTest (Web.PageInChromium).
import assert from "node:assert/strict";
import { px } from "./session.mjs";
import { kMarkers, pageTest } from "./page_tests.mjs";

const kWidth = 1280;
const kHeight = 781;

// An object's place on the desktop, from its design's twips, as the desktop's screen reader tests have it:
// [left, top, width, height] in the window's pixels.
const inPixels = (left, top, width, height) => [px(left), px(top), px(left + width) - px(left), px(top + height) - px(top)];
// A day's marker, 8 x 32 pixels, at its worked place.
const marker = (left, top) => [px(left), px(top), 8, 32];
const kDays = {
  1: { name: "23 settembre", place: marker(5940, 2149.5) },
  90: { name: "21 dicembre", place: marker(10391, 4214.5) },
  365: { name: "22 settembre", place: marker(5863, 2149.5) },
};
const kYearButton = inPixels(5332.5, 7162.5, 1215, 495);
const kClock = {
  slider: ["slider", "Stagione", inPixels(8760, 360, 375, 4815)],
  back: ["button", "Precedente", inPixels(9360, 7560, 1575, 255)],
  dial: ["button", "Quadrante: illuminato il 25%", inPixels(360, 240, 7815, 7695)],
};

// The box that Chromium lays an element out in, which its accessibility tree gives screen readers as the
// element's place (the protocol's tree carries no places): [left, top, width, height] in CSS pixels, or null
// where the element has no box, as a canvas's fallback content has none.
async function boxOf(session, node) {
  try {
    const { model } = await session.cdp.send("DOM.getBoxModel", { backendNodeId: node.backendDOMNodeId });
    const [left, top, right, , , bottom] = model.border;
    return [left, top, right - left, bottom - top];
  } catch {
    return null;
  }
}

// Chromium lays boxes out in 64ths of a pixel.
const kLayoutUnit = 1 / 64;
const near = (box, place) => !!box && !!place && box.every((v, i) => Math.abs(v - place[i]) <= kLayoutUnit);
function expectNear(box, place, what) {
  assert.ok(near(box, place), `${what}: at ${JSON.stringify(box)}, drawn at ${JSON.stringify(place)}`);
}

// Waits until the element that `find` picks out of the accessibility tree lies on a place (or, without one,
// until there is such an element), and gives where it lies.
async function waitForBox(session, find, place, timeout = 15000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const tree = await session.accessibilityTree();
    const node = find(tree);
    const box = node ? await boxOf(session, node) : null;
    if ((place ? near(box, place) : box) || Date.now() > deadline) return box;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

async function expectBox(session, tree, role, name, place) {
  const node = tree.find(role, name);
  assert.ok(node, `${role} "${name}"`);
  expectNear(await boxOf(session, node), place, `"${name}"`);
}

// The focused day lies on its marker, where the pointer finds it: the marker's top row, which no later marker
// covers, names the day.
async function expectFocusedDay(session, day, place) {
  const { name, title } = { ...kDays[day], title: kMarkers[day].title };
  const box = await waitForBox(session, (t) => t.focused() && t.name(t.focused()) === name && t.focused(), place);
  assert.ok(box, `day ${day} focused`);
  if (place) expectNear(box, place, `day ${day}`);
  const at = [Math.round(box[0] + box[2] / 2), Math.ceil(box[1])];
  assert.equal(await session.page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, at), "screen",
               "the pointer reaches the canvas through the element");
  if (title !== "Velorina") await session.pointAt(at[0], at[1], title);
  return box;
}

const inside = (inner, outer) => inner[0] >= outer[0] && inner[1] >= outer[1] &&
  inner[0] + inner[2] <= outer[0] + outer[2] && inner[1] + inner[3] <= outer[1] + outer[3];

for (const scale of [1, 2]) {
  pageTest(`AtRatio${scale}TheElementsLieWhereTheirObjectsAreDrawn`, async (session) => {
    let tree = await session.waitForTree((t) => t.focused() && t.name(t.focused()) === "Orologio 24 ore");
    await expectBox(session, tree, "group", "Velorina: l'anno e le sue notti", [0, 0, kWidth, kHeight]);
    await expectBox(session, tree, "button", "Orologio 24 ore", kYearButton);
    const ring = await boxOf(session, tree.find("listbox", "Giorni dell'anno"));

    // The focus moves from day to day, and the focused element with it.
    await session.key("Tab");
    await session.waitForTree((t) => t.focused() && t.name(t.focused()) === "22 dicembre");
    for (const [key, day] of [["ArrowLeft", 90], ["Home", 1], ["End", 365]]) {
      await session.key(key);
      const box = await expectFocusedDay(session, day, kDays[day].place);
      assert.ok(inside(box, ring), `day ${day} inside the ring's list`);
    }

    // A screen reader that moves the focus to an element leaves the keys to the canvas.
    assert.equal(await session.page.evaluate(() => {
      document.querySelector("[role=option][aria-selected=true]").focus();
      return document.activeElement.id;
    }), "screen", "the canvas keeps the focus");
    await session.key("ArrowLeft");
    await session.waitForTree((t) => t.focused() && t.name(t.focused()) === "21 settembre");

    // The switch and back: the clock's controls where the clock window draws them, the credit box where it
    // shows, and the year's button again.
    await session.page.keyboard.down("Shift");
    await session.key("Tab");
    await session.page.keyboard.up("Shift");
    await session.waitForTree((t) => t.focused() && t.name(t.focused()) === "Orologio 24 ore");
    await session.key("Space");
    await session.waitForTitle("Orologio 24 ore");
    tree = await session.waitForTree((t) => t.focused() && t.role(t.focused()) === "slider");
    await expectBox(session, tree, "group", "Orologio 24 ore", [0, 0, kWidth, kHeight]);
    for (const [role, name, place] of Object.values(kClock)) await expectBox(session, tree, role, name, place);
    await session.key("Tab");
    await session.waitForTree((t) => t.focused() && t.name(t.focused()).startsWith("Quadrante"));
    await session.key("Space");
    tree = await session.waitForTree((t) => t.all("alertdialog").length === 1 && t.find("button", "OK"));
    const box = await boxOf(session, tree.all("alertdialog")[0]);
    const ok = await boxOf(session, tree.find("button", "OK"));
    assert.ok(box && box[2] > 0 && box[3] > 0 && inside(box, [0, 0, kWidth, kHeight]), `the credit box on the page: ${box}`);
    assert.ok(ok && ok[2] > 0 && inside(ok, box), `its OK button inside it: ${ok}`);
    await session.key("Escape");
    tree = await session.waitForTree((t) => t.all("alertdialog").length === 0 && t.find("button", "Precedente"));
    await session.click(kClock.back[2][0] + 10, kClock.back[2][1] + 8);
    await session.waitForTitle("Form1");
    tree = await session.waitForTree((t) => t.find("button", "Orologio 24 ore") && t.find("listbox", "Giorni dell'anno"));
    await expectBox(session, tree, "button", "Orologio 24 ore", kYearButton);
  }, { scale, width: kWidth, height: kHeight });
}

// Moved to a monitor of another scale the page keeps its size in CSS pixels, and the elements their places;
// zoomed, the window is smaller, and the elements follow what it draws.
pageTest("AfterAChangeOfRatioTheElementsLieWhereTheirObjectsAreDrawn", async (session) => {
  await session.waitForTree((t) => t.focused() && t.name(t.focused()) === "Orologio 24 ore");
  await session.key("Tab");
  await session.key("Home");
  await expectFocusedDay(session, 1, kDays[1].place);
  await session.setRatio(2, kWidth, kHeight);
  await expectFocusedDay(session, 1, kDays[1].place);

  // The canvas has the device's whole pixels, 781 rows of 1.25 for a page 625 high: 624.8 CSS pixels.
  const zoomed = { width: kWidth / 1.25, height: Math.round(kHeight / 1.25) };
  const [width, height] = await session.setRatio(1.25, zoomed.width, zoomed.height);
  const shown = [0, 0, width / 1.25, height / 1.25];
  const window = ["group", "Velorina: l'anno e le sue notti"];
  expectNear(await waitForBox(session, (t) => t.find(...window), shown), shown, "the window in the zoomed page");
  await session.key("ArrowRight");
  await session.waitForTree((t) => t.focused() && t.name(t.focused()) === "24 settembre");
  await session.key("ArrowLeft");
  await expectFocusedDay(session, 1);

  await session.setRatio(1, kWidth, kHeight);
  await session.key("End");
  await expectFocusedDay(session, 365, kDays[365].place);
  await session.key("Home");
  await expectFocusedDay(session, 1, kDays[1].place);
}, { width: kWidth, height: kHeight });
