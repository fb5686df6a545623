// Runs inside the browser link's module, before the program: the standard handles as devices
// of the page's terminal, and the session folder in the browser's storage (IndexedDB).
//
// The page gives in the module's options:
//   vordixOutput(bytes)    the program's screen bytes (a Uint8Array)
// and calls vordixSend(bytes) with each line typed, vordixInterrupt() for Ctrl-C.
Module['vordixQueue'] = [];
Module['vordixWaiters'] = [];
Module['vordixInterruptKey'] = 0;
Module['vordixInputReady'] = function () {
  return Module['vordixQueue'].length > 0 || Module['vordixInterruptKey'];
};
Module['vordixWhenInputReady'] = function (resume) {
  Module['vordixWaiters'].push(resume);
  if (Module['vordixOnWait']) Module['vordixOnWait']();
};
function vordixWakeReaders() {
  var waiters = Module['vordixWaiters'];
  Module['vordixWaiters'] = [];
  waiters.forEach(function (resume) {
    // The resumed program runs on here up to its next wait or its end; its end (exit) is
    // thrown as ExitStatus, after onExit has been called.
    try {
      resume();
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
  });
}
Module['vordixSend'] = function (bytes) {
  for (var i = 0; i < bytes.length; i++) Module['vordixQueue'].push(bytes[i]);
  vordixWakeReaders();
};
Module['vordixInterrupt'] = function () {
  Module['vordixInterruptKey'] = 1;
  vordixWakeReaders();
};
Module['vordixFS'] = function () { return FS; };
// Writes the session folder back to IndexedDB; done(error) when it is there.
Module['vordixSave'] = function (done) { FS.syncfs(false, done || function () {}); };

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var pending = [];
  function flush() {
    if (pending.length) Module['vordixOutput'](new Uint8Array(pending.splice(0)));
  }
  var flushing = false;
  function output(byte) {
    if (byte === null) return;
    pending.push(byte);
    if (!flushing) {
      flushing = true;
      Promise.resolve().then(function () { flushing = false; flush(); });
    }
  }
  Module['vordixFlush'] = flush;
  // undefined: nothing typed yet (the read finds EAGAIN and the program waits in poll).
  FS.init(function () {
    var queue = Module['vordixQueue'];
    return queue.length ? queue.shift() : undefined;
  }, output, output);
  FS.mkdir('/session');
  FS.mount(IDBFS, {}, '/session');
  FS.chdir('/session');
  addRunDependency('vordix-session');
  FS.syncfs(true, function () {
    Module['vordixSessionReady'] = true;
    removeRunDependency('vordix-session');
  });
});
