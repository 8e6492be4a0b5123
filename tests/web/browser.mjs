// Debian's Chromium, headless, driven through the DevTools protocol by puppeteer-core: never a downloaded
// browser. WebGL comes from SwiftShader, Chromium's own software renderer, as the machines have no GPU.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

export const chromiumPath = process.env.VELORINA_CHROMIUM ?? "/usr/bin/chromium";

// `scale` is the device pixel ratio that the page is shown at, as on a screen of that scale.
export async function startChromium({ width = 1280, height = 1024, scale = 1, extraArgs = [] } = {}) {
  const profile = await mkdtemp(join(tmpdir(), "velorina-chromium-"));
  const args = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-default-apps",
    "--disable-extensions",
    "--no-first-run",
    "--no-default-browser-check",
    "--lang=it-IT",
    "--accept-lang=it-IT,it",
    `--user-data-dir=${profile}`,
    `--window-size=${width},${height}`,
    ...extraArgs,
  ];
  // Chromium's sandbox refuses to run as root; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    args,
    ignoreDefaultArgs: true,
    defaultViewport: { width, height, deviceScaleFactor: scale },
    // Its caches and settings go into the profile too, so that the user's are left as they are.
    env: { ...process.env, LANG: "it_IT.UTF-8", LANGUAGE: "it", XDG_CACHE_HOME: join(profile, "cache"),
           XDG_CONFIG_HOME: join(profile, "config") },
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
