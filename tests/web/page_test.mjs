// Velorina's page in Debian's Chromium: what a pupil at a school computer meets, by mouse, keyboard and screen
// reader. Run by CTest (Web.*) with VELORINA_WEB_ZIP naming the page's zip:
//   node --test tests/web/page_test.mjs
import assert from "node:assert/strict";
import { AccessibilityTree, px } from "./session.mjs";
import { kBackground, kMarkers, kNight, linuxScreenshot, pageFolder, pageTest, unlikeLinux } from "./page_tests.mjs";

const kLight = 0xffffc0;
const kDark = 0x804000;
const kClockButton = { x: px(5332.5) + 40, y: px(7162.5) + 16 };
const kBackButton = { x: px(9360) + 50, y: px(7560) + 8 };

// The dial's centre and the disc's radius, in the clock window's pixels.
const kDial = { x: Math.floor(360 / 15 + 2) + px(7755 / 2), y: Math.floor(240 / 15 + 2) + px(7635 / 2) };
const kRadius = 7755 / 3;
const dialY = (dy) => Math.floor(240 / 15 + 2) + px(7635 / 2 + dy);
const kSecondsSpot = { x: px(10800) + 10, y: px(6240) + 8, width: px(975) - 20, height: px(615) - 16 };

// Where the focused day is in the list, as a screen reader says it ("90 di 365"): its place among the list's
// options in Chromium's tree, and the position and size that its element states.
async function placeOfFocused(session, tree) {
  const options = tree.children(tree.find("listbox", "Giorni dell'anno")).filter((n) => tree.role(n) === "option");
  const day = tree.focused();
  return {
    inTree: [options.indexOf(day) + 1, options.length],
    stated: [Number(await session.attributeOf(day, "aria-posinset")), Number(await session.attributeOf(day, "aria-setsize"))],
  };
}

// The date label, as the page's accessibility tree has it.
async function waitForDateLabel(session, text) {
  const tree = await session.waitForTree((t) => !!t.nodes.find((n) => t.name(n) === text && t.role(n) === "note"));
  return tree.nodes.find((n) => tree.name(n) === text && tree.role(n) === "note");
}

pageTest("YearScreenFillsThePageWithTheLinuxBuildsPixels", async (session) => {
  const place = await session.page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return [r.left, r.top, r.width, r.height, innerWidth, innerHeight];
  });
  assert.deepEqual(place, [0, 0, 1280, 781, 1280, 781], "the screen fills the page");
  assert.equal(await session.title(), "Form1");
  await waitForDateLabel(session, "martedì 22 dicembre 2026");

  // The Linux build's window at the same inner size, the same day and the same fonts, as its end-to-end test
  // saves it for the README.
  const linux = await linuxScreenshot(session.page, "year-start.png");
  const page = await session.pixels();
  assert.equal(page.width, linux.width);
  assert.equal(page.height, linux.height);
  const { elsewhere, first, inText, textPixels } = unlikeLinux(page, linux);
  // The ring, the Sun, the background: every pixel as on Linux. The texts are drawn in the same fonts, but by
  // Qt's own FreeType on the web and with fontconfig's hinting on Linux, which moves an edge's grey by a pixel
  // here and there, and the button's frame takes its greys from the platform's palette: of the boxes that
  // texts and the button fill, some 3% of the pixels differ (2.8% measured), and 5% is allowed. A text in the
  // wrong font, size or place differs in far more (a wider font that cuts "Orologio 24 ore" moves a third).
  assert.equal(elsewhere, 0, `pixels unlike the Linux build's, the first at ${first}`);
  assert.ok(inText / textPixels < 0.05, `${inText} of ${textPixels} text pixels unlike the Linux build's`);
});

pageTest("PointingAtTheMarkedDaysNamesThemInTheTitleAndTheDateLabel", async (session) => {
  for (const [day, m] of Object.entries(kMarkers)) {
    if (m.title === "Velorina") await session.pointAt(1200, 700, "Velorina");
    await session.pointAt(m.x, m.y, m.title === "Velorina" ? "Velorina" : m.title);
    await waitForDateLabel(session, m.date);
    assert.equal(await session.title(), m.title, `day ${day}`);
  }
});

pageTest("APressShadesTheNightToTheBandEndAndSaysSo", async (session) => {
  const bottom = 780;
  const widest = px((1280 * 15) / 2 + 1980);
  await session.pointAt(kMarkers[90].x, kMarkers[90].y, "Solstizio invernale");
  await session.page.mouse.down();
  await session.page.mouse.up();
  assert.ok(await session.waitForPixel(widest - 1, bottom, kNight), "night up to the band end");
  assert.equal(await session.pixel(widest, bottom), kBackground, "day after it");
  assert.equal(await session.pixel(0, bottom), kNight);
  const said = "Notte del 21 dicembre: il buio copre il 60% della larghezza della finestra";
  let tree = await session.waitForTree((t) => t.all("status").some((n) => t.text(n) === said));
  const status = tree.all("status")[0];
  assert.ok(status, "a live region");
  assert.equal(tree.property(status, "live"), "polite");
  assert.equal(tree.text(status), said);

  // Pressed again, the day says its night again, as the desktop's notification shows again. A live region set
  // to the text it has changes nothing that Chromium tells a screen reader; this one is emptied and given the
  // words in a later frame, in which Chromium's accessibility tree, brought up to date frame by frame, meets
  // them as new words. The protocol sends no live region's events, so the region's texts are recorded frame
  // by frame in the page.
  await session.page.evaluate(() => {
    const region = document.querySelector("[role=status]");
    const record = (globalThis.velorinaLiveRecord = { frame: 0, texts: [] });
    const tick = () => { ++record.frame; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
    new MutationObserver(() => record.texts.push([region.textContent, record.frame]))
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
  await session.page.mouse.down();
  await session.page.mouse.up();
  await session.page.waitForFunction((words) => globalThis.velorinaLiveRecord.texts.some(([t]) => t === words),
                                     { timeout: 15000, polling: 50 }, said);
  const { texts } = await session.page.evaluate(() => globalThis.velorinaLiveRecord);
  const emptied = texts.findIndex(([t]) => t === "");
  const again = texts.findIndex(([t]) => t === said);
  assert.ok(emptied >= 0 && emptied < again, `emptied before the words come again: ${JSON.stringify(texts)}`);
  assert.ok(texts[again][1] > texts[emptied][1], `the words in a later frame: ${JSON.stringify(texts)}`);
  tree = await session.waitForTree((t) => t.all("status").some((n) => t.text(n) === said));
  assert.equal(tree.all("status").length, 1, "one live region");
  assert.equal(tree.text(tree.all("status")[0]), said);

  // The right button with Shift shades as the left does; the narrowest band is day 273's.
  await session.pointAt(kMarkers[272].x, kMarkers[272].y, "Solstizio estivo");
  await session.page.mouse.move(102, 320);
  await session.page.keyboard.down("Shift");
  await session.page.mouse.down({ button: "right" });
  await session.page.mouse.up({ button: "right" });
  await session.page.keyboard.up("Shift");
  const narrowest = px((1280 * 15) / 2 - 2046);
  assert.ok(await session.waitForPixel(narrowest, bottom, kBackground), "the band of day 273 ends at its place");
  assert.equal(await session.pixel(narrowest - 1, bottom), kNight);
});

pageTest("KeyboardAndScreenReaderFollowTheRing", async (session) => {
  let tree = await session.waitForTree((t) => t.focused() && t.name(t.focused()) === "Orologio 24 ore");
  assert.equal(tree.role(tree.focused()), "button", "the year screen opens with the focus on its button");
  assert.equal(tree.description(tree.focused()), "Apre l'orologio di 24 ore");
  const window = tree.find("group", "Velorina: l'anno e le sue notti");
  assert.ok(window, "the year window");
  assert.equal(tree.description(window), "L'anno in 365 giorni intorno al Sole; premendo su un giorno se ne vede la notte");

  await session.key("Tab");
  tree = await session.waitForTree((t) => t.focused() && t.name(t.focused()) === "22 dicembre");
  const list = tree.find("listbox", "Giorni dell'anno");
  assert.ok(list, "the list of days");
  assert.equal(tree.children(list).filter((n) => tree.role(n) === "option").length, 365);
  assert.equal(tree.role(tree.focused()), "option");

  // Each key's day, the window's title, and the day's place in the year.
  const steps = [
    ["ArrowLeft", "21 dicembre", "Solstizio invernale", 90],
    ["ArrowRight", "22 dicembre", "Velorina", 91],
    ["Home", "23 settembre", "Equinozio", 1],
    ["End", "22 settembre", "Velorina", 365],
    ["PageDown", "22 ottobre", "Velorina", 30],
  ];
  for (const [key, day, title, place] of steps) {
    await session.key(key);
    tree = await session.waitForTree((t) => t.focused() && t.name(t.focused()) === day);
    assert.equal(tree.name(tree.focused()), day, `after ${key}`);
    assert.deepEqual(await placeOfFocused(session, tree), { inTree: [place, 365], stated: [place, 365] }, `${day}'s place`);
    await session.waitForTitle(title, 10000);
  }

  // Enter shades the night of the focused day, which becomes the ticked one.
  await session.key("Home");
  for (let i = 0; i < 89; ++i) await session.key("ArrowRight");
  await session.waitForTree((t) => t.focused() && t.name(t.focused()) === "21 dicembre");
  await session.key("Enter");
  assert.ok(await session.waitForPixel(px((1280 * 15) / 2 + 1980) - 1, 780, kNight));
  tree = await session.waitForTree((t) => t.property(t.focused(), "checked") === "true");
  // "Where am I" on it: "voce di elenco." "21 dicembre spuntata." "90 di 365." "Solstizio invernale."
  assert.equal(tree.role(tree.focused()), "option");
  assert.equal(tree.name(tree.focused()), "21 dicembre");
  assert.equal(tree.property(tree.focused(), "checked"), "true");
  assert.deepEqual(await placeOfFocused(session, tree), { inTree: [90, 365], stated: [90, 365] });
  assert.equal(tree.description(tree.focused()), "Solstizio invernale");
  const others = tree.all("option").filter((n) => tree.name(n) !== "21 dicembre");
  assert.ok(others.every((n) => tree.property(n, "checked") === "false"), "the others are not ticked");

  await session.page.keyboard.down("Shift");
  await session.key("Tab");
  await session.page.keyboard.up("Shift");
  tree = await session.waitForTree((t) => t.focused() && t.name(t.focused()) === "Orologio 24 ore");
  assert.equal(tree.role(tree.focused()), "button");
  await session.key("Space");
  await session.waitForTitle("Orologio 24 ore");

  // A screen reader's press, its default action on an element, is a click on it: "Precedente" goes back.
  tree = await session.waitForTree((t) => t.find("button", "Precedente"));
  await session.page.evaluate(() => {
    const back = [...document.querySelectorAll("[role=button]")].find((e) => e.getAttribute("aria-label") === "Precedente");
    back.click();
  });
  await session.waitForTitle("Form1");
});

pageTest("ClockScreenTicksItsDiscFollowsTheScrollBarAndTheCreditBoxOpens", async (session) => {
  await session.click(kClockButton.x, kClockButton.y);
  await session.waitForTitle("Orologio 24 ore");
  assert.ok(await session.waitForPixel(kDial.x, dialY(-kRadius / 2), kDark), "the clock's disc is drawn");

  // The seconds readout changes, second after second.
  const spot = async () => {
    const image = await session.pixels();
    const values = [];
    for (let y = kSecondsSpot.y; y < kSecondsSpot.y + kSecondsSpot.height; ++y)
      for (let x = kSecondsSpot.x; x < kSecondsSpot.x + kSecondsSpot.width; ++x) values.push(image.at(x, y));
    return values.join(",");
  };
  let shown = await spot();
  for (let tick = 0; tick < 3; ++tick) {
    const deadline = Date.now() + 5000;
    let now = await spot();
    while (now === shown && Date.now() < deadline) now = await spot();
    assert.notEqual(now, shown, `the seconds readout stood still at tick ${tick}`);
    shown = now;
  }

  // At 45 a quarter is lit, a crescent at the bottom; End takes the scroll bar, which has the focus, to 140.
  let tree = await session.waitForTree((t) => t.find("slider", "Stagione"));
  const window = tree.find("group", "Orologio 24 ore");
  assert.ok(window, "the clock window");
  assert.equal(tree.description(window), "Orologio di 24 ore, con il disco del giorno e della notte");
  assert.ok(!tree.find("listbox", "Giorni dell'anno"), "the year's objects are gone");
  let slider = tree.find("slider", "Stagione");
  // Chromium's protocol leaves a slider's value text empty; screen readers get it from the element.
  assert.equal(AccessibilityTree.value(slider.value), 45);
  assert.equal(tree.description(slider), "Verso INVERNO: illuminato il 25% del disco");
  assert.equal(await session.attributeOf(slider, "aria-valuetext"), "45. Verso INVERNO: illuminato il 25% del disco");
  assert.equal(tree.role(tree.focused()), "slider");
  assert.ok(await session.waitForPixel(kDial.x, dialY(kRadius * 0.8), kLight));
  assert.ok(await session.waitForPixel(kDial.x, dialY(-kRadius * 0.3), kDark));
  // Each key says the value and its meaning.
  await session.key("ArrowRight");
  tree = await session.waitForTree((t) => AccessibilityTree.value(t.find("slider", "Stagione").value) === 46);
  slider = tree.find("slider", "Stagione");
  assert.equal(tree.description(slider), "Verso INVERNO: illuminato il 26% del disco");
  assert.equal(await session.attributeOf(slider, "aria-valuetext"), "46. Verso INVERNO: illuminato il 26% del disco");
  await session.key("End");
  assert.ok(await session.waitForPixel(kDial.x, dialY(-kRadius * 0.3), kLight), "the disc at 140");
  assert.ok(await session.waitForPixel(kDial.x, dialY(-kRadius * 0.8), kDark));
  tree = await session.waitForTree((t) => AccessibilityTree.value(t.find("slider", "Stagione").value) === 140);
  slider = tree.find("slider", "Stagione");
  assert.equal(AccessibilityTree.value(slider.value), 140);
  assert.equal(tree.property(slider, "valuemax"), 140);
  assert.equal(tree.description(slider), "Verso ESTATE: illuminato il 78% del disco");
  assert.equal(await session.attributeOf(slider, "aria-valuetext"), "140. Verso ESTATE: illuminato il 78% del disco");

  // The dial is a button that tells the time; Space opens the credit box, Escape closes it.
  await session.key("Tab");
  tree = await session.waitForTree((t) => t.focused() && t.name(t.focused()).startsWith("Quadrante"));
  const dial = tree.focused();
  assert.equal(tree.role(dial), "button");
  assert.equal(tree.name(dial), "Quadrante: illuminato il 78%");
  assert.match(tree.description(dial), /^Sono le 10:3\d:\d\d\. Invio o Spazio mostra i riconoscimenti$/);
  const credit = "Velorina, orologio di 24 ore: il giorno e la notte su un solo quadrante, per imparare guardando.";
  const boxShows = (t) => t.all("alertdialog").length === 1 && t.nodes.some((n) => t.name(n) === credit);
  await session.key("Space");
  tree = await session.waitForTree(boxShows);
  assert.ok(boxShows(tree), "the credit box");
  const box = tree.all("alertdialog")[0];
  assert.equal(tree.name(box), "Velorina");
  assert.ok(tree.children(box).some((n) => tree.role(n) === "button" && tree.name(n) === "OK"), "its OK button");
  await session.key("Escape");
  tree = await session.waitForTree((t) => t.all("alertdialog").length === 0 && t.name(t.focused()).startsWith("Quadrante"));
  assert.equal(tree.all("alertdialog").length, 0, "closed by Escape");
  assert.equal(tree.name(tree.focused()), "Quadrante: illuminato il 78%", "back on the dial");

  // By a click on the dial too; Enter closes it.
  await session.click(kDial.x, kDial.y);
  tree = await session.waitForTree(boxShows);
  assert.ok(boxShows(tree), "the credit box by a click");
  await session.key("Enter");
  tree = await session.waitForTree((t) => t.all("alertdialog").length === 0);
  assert.equal(tree.all("alertdialog").length, 0, "closed by Enter");

  // "Precedente" unloads the clock and loads the year screen afresh.
  assert.equal(tree.description(tree.find("button", "Precedente")), "Torna all'anno");
  await session.click(kBackButton.x, kBackButton.y);
  await session.waitForTitle("Form1");
  tree = await session.waitForTree((t) => t.find("listbox", "Giorni dell'anno"));
  assert.equal(tree.all("option").length, 365);
  assert.ok(!tree.find("slider", "Stagione"), "the clock's objects are gone");
  await session.pointAt(kMarkers[90].x, kMarkers[90].y, "Solstizio invernale");
});

// The page's own words where the program cannot run.
async function problemShown(session) {
  await session.page.waitForFunction(() => !document.getElementById("problem").hidden, { timeout: 30000 });
  return session.page.evaluate(() => ({
    text: document.getElementById("problem").textContent,
    screen: document.getElementById("screen").hidden,
    lang: document.documentElement.lang,
  }));
}

pageTest("WithoutWebGLThePageSaysSoInItalian", async (session) => {
  const shown = await problemShown(session);
  assert.match(shown.text, /^Questo browser non offre WebGL, che Velorina usa per disegnare\./);
  assert.equal(shown.screen, true, "no program behind the message");
  assert.equal(shown.lang, "it");
  const tree = await session.accessibilityTree();
  assert.ok(tree.nodes.some((n) => tree.role(n) === "alert"), "the message is an alert for screen readers");
}, { noProgram: true, extraArgs: ["--disable-3d-apis"] });

pageTest("OpenedAsAFileThePageSaysItNeedsAServer", async (session) => {
  const shown = await problemShown(session);
  assert.match(shown.text, /^Velorina va aperta da un server web, non come file/);
}, { noProgram: true, get url() { return `file://${pageFolder()}/index.html`; } });
