// serve.js: serves a folder (build-web/) on 127.0.0.1 the way a static web host does: the right
// content types (application/wasm lets the browser compile while it downloads) and gzip for
// clients that take it. Usage: node serve.js FOLDER [PORT]; PORT 0 picks a free one. Prints the
// address on its first line.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css',
  '.webmanifest': 'application/manifest+json',
};

function start(root, port, host = '127.0.0.1') {
  root = path.resolve(root);
  const cache = new Map(); // path -> {mtime, gz}
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end('bad address');
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end('outside the folder');
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      if (!gzip) {
        headers['Content-Length'] = st.size;
        res.writeHead(200, headers);
        fs.createReadStream(file).pipe(res);
        return;
      }
      let c = cache.get(file);
      if (!c || c.mtime !== st.mtimeMs) {
        c = { mtime: st.mtimeMs, gz: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) };
        cache.set(file, c);
      }
      headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = c.gz.length;
      res.writeHead(200, headers);
      res.end(c.gz);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { start };

if (require.main === module) {
  const [root, port = '8080'] = process.argv.slice(2);
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error('usage: node serve.js FOLDER [PORT] (FOLDER holds index.html, e.g. build-web)');
    process.exit(2);
  }
  const p = Number(port);
  if (!Number.isInteger(p) || p < 0 || p > 65535) {
    console.error(`serve.js: PORT must be a number from 0 to 65535, got "${port}"`);
    process.exit(2);
  }
  start(root, p).then(
    (server) => console.log(`Serving ${path.resolve(root)} at http://127.0.0.1:${server.address().port}/`),
    (err) => {
      console.error(`serve.js: cannot listen on 127.0.0.1:${p}: ${err.message}`);
      process.exit(1);
    });
}
