// The page at the scales of school computers: Chromebooks and laptops at device pixel ratios of 1.25, 1.5 and 2,
// pupils zooming the page, a window moved to a monitor of another scale. Run with page_test.mjs by CTest
// (Web.PageInChromium).
import assert from "node:assert/strict";
import { px } from "./session.mjs";
import { kBackground, kMarkers, kNight, linuxScreenshot, pageTest, unlikeLinux } from "./page_tests.mjs";

// The page as large as the Linux build's window at a scale of 2 on a 2560 x 1600 screen (2560 x 1581 device
// pixels), in whole CSS pixels.
const kWidth = 1280;
const kHeight = 790;
// Where the band of day 90 ends on a screen 1280 pixels wide, in its logical pixels.
const kBandEnd = px((kWidth * 15) / 2 + 1980);

async function expectLikeLinux(session, file, scale) {
  const linux = await linuxScreenshot(session.page, file);
  const page = await session.pixels();
  assert.equal(page.width, linux.width, `${file}: as wide`);
  const { elsewhere, first, inText, textPixels } = unlikeLinux(page, linux, scale);
  // The ring, the Sun, the band and the background on the very pixels of the Linux build's. At a scale of 1 the
  // texts' edges are hinted differently (2% of the boxes of texts and the button differ, 5% allowed, as in
  // page_test.mjs); above it the two hint alike, and 12 to 17 of their 672 051 pixels differ at 2, where a
  // button's frame or a scroll bar's arrow that the style drew at another ratio and stretched differs in
  // thousands (3355): 0.1% is allowed.
  assert.equal(elsewhere, 0, `${file}: pixels unlike the Linux build's, the first at ${first}`);
  const allowed = scale === 1 ? 0.05 : 0.001;
  assert.ok(inText / textPixels < allowed, `${file}: ${inText} of ${textPixels} text pixels unlike the Linux build's`);
}

// The band of day 90 on the bottom row, in device pixels: night up to its end at this scale and the background
// after it, and no colour between them that an image stretched from another scale would have.
async function expectBand(session, scale, height) {
  const end = Math.round(kBandEnd * scale);
  const bottom = Math.trunc(height * scale) - 1;
  assert.ok(await session.waitForPixel(end - 1, bottom, kNight), `night up to the band's end at ${scale}`);
  const image = await session.pixels();
  assert.equal(image.at(end, bottom), kBackground, `day after the band's end at ${scale}`);
  const row = [];
  for (let x = 0; x < image.width; ++x) row.push(image.at(x, bottom));
  assert.ok(row.every((c, x) => c === (x < end ? kNight : kBackground)), `a sharp band at ${scale}`);
}

for (const scale of [1.5, 2]) {
  pageTest(`AtRatio${scale}PointingNamesTheDayAndAPressShadesItsNightSharp`, async (session) => {
    assert.deepEqual(await session.page.evaluate(() => {
      const screen = document.getElementById("screen");
      return [screen.width, screen.height];
    }), [kWidth * scale, kHeight * scale], "the canvas has the device's own pixels");
    if (scale === 2) await expectLikeLinux(session, "year-start-scale2.png", scale);
    // The pointer's places are CSS pixels, which the program's pixels are at every scale.
    for (const m of Object.values(kMarkers)) {
      if (m.title === "Velorina") await session.pointAt(1200, 700, "Velorina");
      await session.pointAt(m.x, m.y, m.title);
    }
    await session.pointAt(kMarkers[90].x, kMarkers[90].y, "Solstizio invernale");
    await session.page.mouse.down();
    await session.page.mouse.up();
    await expectBand(session, scale, kHeight);
  }, { scale, width: kWidth, height: kHeight });
}

pageTest("AChangeOfRatioDrawsTheScreenAndItsBandAgainAtTheNewRatio", async (session) => {
  await session.pointAt(kMarkers[90].x, kMarkers[90].y, "Solstizio invernale");
  await session.page.mouse.down();
  await session.page.mouse.up();
  await expectBand(session, 1, kHeight);

  // Moved to a monitor of twice the scale, the page keeps its size: the screen is the Linux build's at 2.
  assert.deepEqual(await session.setRatio(2, kWidth, kHeight), [2 * kWidth, 2 * kHeight], "the canvas at 2");
  await expectBand(session, 2, kHeight);
  await expectLikeLinux(session, "year-band-scale2.png", 2);

  // Back on the first monitor, zoomed to 125%: a smaller page at a ratio of 1.25, the band still there.
  const zoomed = { width: kWidth / 1.25, height: Math.round(kHeight / 1.25) };
  assert.deepEqual(await session.setRatio(1.25, zoomed.width, zoomed.height), [kWidth, Math.trunc(zoomed.height * 1.25)]);
  await expectBand(session, 1.25, zoomed.height);
  await session.pointAt(kMarkers[1].x, kMarkers[1].y, "Equinozio");

  // And back to 100%: the band and the ring as they were.
  assert.deepEqual(await session.setRatio(1, kWidth, kHeight), [kWidth, kHeight]);
  await session.pointAt(kMarkers[90].x, kMarkers[90].y, "Solstizio invernale");
  await expectBand(session, 1, kHeight);
  await expectLikeLinux(session, "year-band.png", 1);
}, { width: kWidth, height: kHeight });
