// A static file server for the page on 127.0.0.1 (the tests' own; any
// static server does): node web/test/serve.js DIR [PORT]
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.wav': 'audio/wav', '.so': 'application/octet-stream', '.png': 'image/png', '.cfg': 'text/plain', '.layout': 'text/plain' };

function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split('?')[0]);
    const file = path.join(root, url.endsWith('/') ? url + 'index.html' : url);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(port, '127.0.0.1', () => ok(server)));
}
module.exports = { serve };

if (require.main === module) {
  serve(process.argv[2] || 'dist/web', +(process.argv[3] || 8000)).then((s) =>
    console.log('serving ' + (process.argv[2] || 'dist/web') + ' on http://127.0.0.1:' + s.address().port + '/'));
}
