// The page: the program's terminal (xterm.js) with the line editing of a cooked terminal, the
// session's files (kept in IndexedDB by the program's module, brought in and taken out here)
// and the two shapes stored last drawn as SVG.
'use strict';

const term = new Terminal({ cols: 80, rows: 25, convertEol: true, fontSize: 15 });
term.open(document.getElementById('terminal'));
term.focus();

const statusText = document.getElementById('status');
let program = null;  // the running module, or the one that ended last
let running = false;
let line = '';       // the line being typed: sent on Enter
let runs = 0;
let picture = null;  // the vordix-picture module, once loaded
const kShapeFileSize = 1536;

function setStatus(text, state) {
  statusText.textContent = text;
  document.body.dataset.state = state;
}

// The keys of the terminal: printable characters join the line, Backspace takes the last one
// back, Enter sends the line with its line feed, Ctrl-C interrupts the program.
term.onData((data) => {
  for (const ch of data) {
    if (ch === '\r') {
      term.write('\r\n');
      const bytes = new TextEncoder().encode(line + '\n');
      line = '';
      if (running) program.vordixSend(bytes);
    } else if (ch === '\x7f' || ch === '\b') {
      if (line.length > 0) {
        line = line.slice(0, -1);
        term.write('\b \b');
      }
    } else if (ch === '\x03') {
      term.write('^C\r\n');
      line = '';
      if (running) program.vordixInterrupt();
    } else if (ch === '\x15') {  // Ctrl-U: the whole line
      term.write('\b \b'.repeat(line.length));
      line = '';
    } else if (ch >= ' ' && ch !== '\x7f') {
      line += ch;
      term.write(ch);
    }
  }
});

function sessionFiles() {
  // The session folder is there once the module has read it back from the browser's storage.
  if (!program || !program.vordixSessionReady) return [];
  const FS = program.vordixFS();
  return FS.readdir('/session')
    .filter((name) => name !== '.' && name !== '..')
    .map((name) => ({ name, stat: FS.stat('/session/' + name) }))
    .filter((file) => FS.isFile(file.stat.mode))
    .sort((a, b) => a.name.localeCompare(b.name));
}

function download(name) {
  const bytes = program.vordixFS().readFile('/session/' + name);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function refresh() {
  const list = document.getElementById('files');
  list.replaceChildren();
  const files = sessionFiles();
  for (const file of files) {
    const item = document.createElement('li');
    item.textContent = `${file.name} (${file.stat.size} bytes)`;
    const take = document.createElement('button');
    take.textContent = 'Download';
    take.dataset.file = file.name;
    take.onclick = () => download(file.name);
    const remove = document.createElement('button');
    remove.textContent = 'Delete';
    remove.onclick = () => {
      program.vordixFS().unlink('/session/' + file.name);
      program.vordixSave(refresh);
    };
    item.append(take, remove);
    list.appendChild(item);
  }
  drawShapes(files.filter((file) => file.stat.size === kShapeFileSize));
}

// The two shape files stored last, in one picture as vordix-shape svg draws them (the
// program's codec and SVG in the vordix-picture module), by name for steady colours.
function drawShapes(shapeFiles) {
  const box = document.getElementById('shapes');
  if (!picture) return;
  const shown = shapeFiles.sort((a, b) => b.stat.mtime - a.stat.mtime).slice(0, 2)
    .sort((a, b) => a.name.localeCompare(b.name));
  if (shown.length === 0) {
    box.replaceChildren();
    return;
  }
  const images = picture._malloc(kShapeFileSize * shown.length);
  shown.forEach((file, i) => {
    picture.HEAPU8.set(program.vordixFS().readFile('/session/' + file.name), images + kShapeFileSize * i);
  });
  const nameBytes = new TextEncoder().encode(shown.map((file) => file.name + '\0').join(''));
  const names = picture._malloc(nameBytes.length);
  picture.HEAPU8.set(nameBytes, names);
  box.innerHTML = picture.UTF8ToString(picture._ShapesSvg(images, shown.length, names));
  picture._free(images);
  picture._free(names);
}

function bringIn(fileList) {
  if (!program || !program.vordixSessionReady) return;
  const FS = program.vordixFS();
  const reads = Array.from(fileList).map((file) =>
    file.arrayBuffer().then((buffer) => {
      FS.writeFile('/session/' + file.name, new Uint8Array(buffer));
    }));
  Promise.all(reads).then(() => program.vordixSave(refresh));
}

document.getElementById('picker').addEventListener('change', (event) => {
  bringIn(event.target.files);
  event.target.value = '';
});
const aside = document.querySelector('aside');
document.body.addEventListener('dragover', (event) => {
  event.preventDefault();
  aside.classList.add('dropping');
});
document.body.addEventListener('dragleave', () => aside.classList.remove('dropping'));
document.body.addEventListener('drop', (event) => {
  event.preventDefault();
  aside.classList.remove('dropping');
  bringIn(event.dataTransfer.files);
});

function start() {
  const run = ++runs;
  running = false;
  line = '';
  setStatus('Starting…', 'starting');
  const started = performance.now();
  // The options are the module itself: known here already, before its program's first wait.
  const module = {
    vordixOutput: (bytes) => term.write(bytes),
    // The program waits for a line: the files and the picture show what it stored so far, and
    // that goes to the browser's storage.
    vordixOnWait: () => {
      if (run !== runs) return;
      if (!running) {
        running = true;
        // From the page's navigation to the program's first wait for a line, for measurements.
        document.body.dataset.readyAfter = String(Math.round(performance.now()));
        setStatus(`Running (started in ${Math.round(performance.now() - started)} ms)`, 'running');
      }
      refresh();
      program.vordixSave();
    },
    onExit: (status) => {
      if (run !== runs) return;
      running = false;
      program.vordixFlush();
      term.write(`\r\n[The program ended with status ${status}. Restart runs it again.]\r\n`);
      program.vordixSave(() => {
        refresh();
        setStatus(`Ended with status ${status}`, 'ended');
        document.body.dataset.exitStatus = String(status);
      });
    },
  };
  program = module;
  createVordix(module);
}

document.getElementById('restart').onclick = () => {
  term.reset();
  const save = program ? (done) => program.vordixSave(done) : (done) => done();
  save(() => start());
  term.focus();
};

createPicture().then((module) => {
  picture = module;
  if (program) refresh();
});
start();
