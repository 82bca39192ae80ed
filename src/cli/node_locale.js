// The node build chooses its language from the same locale variables as the native program:
// Emscripten's own environment would otherwise name "C.UTF-8" whatever the shell says.
Module['preRun'] = [].concat(Module['preRun'] || [], [function() {
  for (const name of ['LANGUAGE', 'LC_ALL', 'LC_MESSAGES', 'LANG']) ENV[name] = process.env[name];
}]);
