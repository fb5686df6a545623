// poll() of the WebAssembly build, in place of emscripten's, which fails on the handles of
// Node's own file system: an open handle is ready for what it is asked (POLLIN, POLLOUT), a
// closed one is POLLNVAL, as the start-up's look at the standard handles needs.
//
// In the page (web/vordix-pre.js sets vordixWhenInputReady) a wait for the standard input when
// no line has been typed yet gives the browser its thread back (Asyncify) until the page sends a
// line or Ctrl-C is typed. The call goes through handleSleep even when a line is there: the
// resumed program calls it once more to get the result of its wait.
mergeInto(LibraryManager.library, {
  __syscall_poll__sig: 'iiii',
  __syscall_poll: function (fds, nfds, timeout) {
    function ready() {
      var count = 0;
      for (var i = 0; i < nfds; i++) {
        var entry = fds + 8 * i;  // struct pollfd: int fd; short events, revents
        var events = HEAP16[(entry + 4) >> 1];
        var revents = FS.getStream(HEAP32[entry >> 2]) ? events & 5 : 32;
        HEAP16[(entry + 6) >> 1] = revents;
        if (revents !== 0) count++;
      }
      return count;
    }
    var whenInputReady = Module['vordixWhenInputReady'];
    if (!whenInputReady || timeout === 0) return ready();
    return Asyncify.handleSleep(function (wakeUp) {
      if (Module['vordixInputReady']()) {
        wakeUp(ready());
      } else {
        whenInputReady(function () { wakeUp(ready()); });
      }
    });
  },
  // ppoll() is asked for only by the line editor, which never runs in this build (no handle is a
  // terminal here): it fails, as a wait on a handle that cannot be waited on.
  ppoll__sig: 'iiiii',
  ppoll: function (fds, nfds, timeout, sigmask) {
    return -1;
  },
});
