// JavaScript helpers the game's libraries call from inside their own code, which emscripten would
// otherwise leave out of the page: SDL's WebAudio output resumes its audio with the first tap or
// key (autoResumeAudioContext) and calls back through dynCall.
mergeInto(LibraryManager.library, {
  lanedash_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  lanedash_sdl_audio_helpers: function () {},
});
