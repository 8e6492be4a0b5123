// The page's start-up figures beside those of a bare Qt page built with the same Qt and loaded by the same
// index.html: the first frame in Chromium, cold (an empty cache) and warm (the same browser again, its cache
// full), served with gzip at full speed and through Chromium's throttling at 20 and 8 Mbit/s; and the size of
// each .wasm, raw and gzipped. The first frame is the first WebGL draw into the page's canvas, timed from the
// start of the navigation. Each run starts both pages, each in a fresh browser, one after the other; the
// medians, their spread and the ratio run by run are given. On a shared machine Chromium may be given cores of
// its own, which it inherits from node:
//
//   taskset -c 12-14 node bench/web_startup.mjs build-web [runs, 11 unless given]
//                                                      (after scripts/package-web.sh and npm ci in tests/web)
import { execFileSync } from "node:child_process";
import { mkdtemp, readFile, rm, writeFile, copyFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { serve } from "../tests/web/server.mjs";
import { startChromium } from "../tests/web/browser.mjs";

const buildWeb = resolve(process.argv[2] ?? "build-web");
const runs = Number(process.argv[3] ?? 11);
const version = (await readFile(join(buildWeb, "..", "CMakeLists.txt"), "utf8").catch(() => "")).match(/project\(velorina VERSION ([0-9.]+)/)?.[1]
  ?? "0.1.0";

// The program's page as packaged, and beside it the bare window's, with the same page around it.
async function pages() {
  const program = await mkdtemp(join(tmpdir(), "velorina-bench-page-"));
  execFileSync("unzip", ["-q", join(buildWeb, `Velorina-${version}-web.zip`), "-d", program]);
  const bare = await mkdtemp(join(tmpdir(), "velorina-bench-bare-"));
  const index = (await readFile(join(program, "index.html"), "utf8"))
    .replaceAll("velorina.wasm", "velorina_bare_window.wasm").replaceAll("velorina.js", "velorina_bare_window.js")
    .replace(/const wasmBytes = \d+;/, `const wasmBytes = ${(await readFile(join(buildWeb, "build/velorina_bare_window.wasm"))).length};`);
  await writeFile(join(bare, "index.html"), index);
  for (const file of ["velorina_bare_window.js", "velorina_bare_window.wasm"]) await copyFile(join(buildWeb, "build", file), join(bare, file));
  await copyFile(join(program, "velorina.png"), join(bare, "velorina.png"));
  return { program, bare };
}

const firstDrawProbe = `(() => {
  for (const kind of ["WebGLRenderingContext", "WebGL2RenderingContext"]) {
    const proto = globalThis[kind] && globalThis[kind].prototype;
    if (!proto) continue;
    for (const call of ["drawArrays", "drawElements"]) {
      const real = proto[call];
      proto[call] = function (...args) {
        if (globalThis.__firstDraw === undefined) globalThis.__firstDraw = performance.now();
        return real.apply(this, args);
      };
    }
  }
})();`;

// One start: milliseconds from navigation to the first frame.
async function firstFrame(browser, url, throttle) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  if (throttle)
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 20, downloadThroughput: (throttle * 1e6) / 8, uploadThroughput: (throttle * 1e6) / 8,
    });
  await page.evaluateOnNewDocument(firstDrawProbe);
  await page.goto(url);
  await page.waitForFunction(() => globalThis.__firstDraw !== undefined, { timeout: 120000, polling: 10 });
  const ms = await page.evaluate(() => globalThis.__firstDraw);
  await page.close();
  return ms;
}

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => {
  const v = sorted(values), mid = Math.floor(v.length / 2);
  return v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
};
// The middle half of the values: what one run's noise moves.
const quartiles = (values) => {
  const v = sorted(values), at = (q) => v[Math.min(v.length - 1, Math.round(q * (v.length - 1)))];
  return [at(0.25), at(0.75)];
};

// One start of a page in a browser of its own (warm: after a first start that fills its cache).
async function start(url, { throttle, warm }) {
  const chromium = await startChromium();
  try {
    if (warm) await firstFrame(chromium.browser, url, throttle);
    return await firstFrame(chromium.browser, url, throttle);
  } finally {
    await chromium.close();
  }
}

const { program, bare } = await pages();
const servers = { program: await serve(program, { gzip: true, cache: true }), bare: await serve(bare, { gzip: true, cache: true }) };
const conditions = [
  { name: "cold, gzip, no throttling", throttle: 0, warm: false },
  { name: "warm (cached), no throttling", throttle: 0, warm: true },
  { name: "cold, gzip, 20 Mbit/s", throttle: 20, warm: false },
  { name: "cold, gzip, 8 Mbit/s", throttle: 8, warm: false },
];
console.log(`| first frame (median of ${runs}; middle half; all) | Velorina | bare Qt page | ratio of medians | ` +
  "ratio run by run (median; middle half) |");
console.log("|---|---|---|---|---|");
for (const condition of conditions) {
  // Side by side run by run, the two pages taking turns to go first, so that a spell of load on the machine
  // falls on both alike.
  const ours = [], floor = [], ratios = [];
  for (let i = 0; i < runs; ++i) {
    const pair = {};
    for (const which of i % 2 ? ["bare", "program"] : ["program", "bare"])
      pair[which] = await start(servers[which].url, condition);
    ours.push(pair.program);
    floor.push(pair.bare);
    ratios.push(pair.program / pair.bare);
  }
  const ms = (v) => {
    const [low, high] = quartiles(v);
    return `${(median(v) / 1000).toFixed(2)} s (${Math.round(low)}–${Math.round(high)}; ` +
      `${Math.round(Math.min(...v))}–${Math.round(Math.max(...v))} ms)`;
  };
  const [low, high] = quartiles(ratios);
  console.log(`| ${condition.name} | ${ms(ours)} | ${ms(floor)} | ${(median(ours) / median(floor)).toFixed(2)}x | ` +
    `${median(ratios).toFixed(2)}x (${low.toFixed(2)}–${high.toFixed(2)}) |`);
}
await servers.program.close();
await servers.bare.close();
const sizes = async (file) => {
  const bytes = await readFile(file);
  return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
};
const ours = await sizes(join(program, "velorina.wasm"));
const floor = await sizes(join(bare, "velorina_bare_window.wasm"));
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
console.log("");
console.log("| .wasm | Velorina | bare Qt page | difference |");
console.log("|---|---|---|---|");
console.log(`| raw | ${mb(ours.raw)} | ${mb(floor.raw)} | ${mb(ours.raw - floor.raw)} |`);
console.log(`| gzip -9 | ${mb(ours.gzip)} | ${mb(floor.gzip)} | ${mb(ours.gzip - floor.gzip)} |`);
await rm(program, { recursive: true, force: true });
await rm(bare, { recursive: true, force: true });
