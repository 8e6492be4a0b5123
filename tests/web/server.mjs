// A static web server for the page's folder, as a school's server would serve it: under a path of its own,
// and, when asked, with gzip, as servers compress what browsers accept so.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// Serves `folder` under `prefix` (e.g. "/scuola/velorina/") on a free port of 127.0.0.1; with `cache`, the
// browser may keep what it got for an hour.
export async function serve(folder, { prefix = "/velorina/", gzip = false, cache = false } = {}) {
  const compressed = new Map();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (!path.startsWith(prefix)) {
      response.writeHead(404).end();
      return;
    }
    const relative = normalize(path.slice(prefix.length) || "index.html");
    if (relative.startsWith("..")) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(join(folder, relative));
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = { "Content-Type": types[extname(relative)] ?? "application/octet-stream", "Cache-Control": cache ? "max-age=3600" : "no-cache" };
    if (gzip && /gzip/.test(request.headers["accept-encoding"] ?? "")) {
      if (!compressed.has(relative)) compressed.set(relative, gzipSync(body, { level: 9 }));
      body = compressed.get(relative);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}${prefix}`,
    close: () => new Promise((resolve) => { server.closeAllConnections?.(); server.close(resolve); }),
  };
}
