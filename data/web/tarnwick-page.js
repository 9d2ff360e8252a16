// Part of Tarnwick, under the MIT licence (see LICENSE).
// The page around the game: the canvas kept at 4:3 and as large as the
// window allows, the game directory kept in the browser's storage, and the
// buttons under the screen.
"use strict";

// Where the game keeps what it writes: the user's game directory and its
// settings, as on the desktop, kept in IndexedDB between visits.
const kGameDirectory = "/home/web_user/.local/share/tarnwick";
const kSettingsDirectory = "/home/web_user/.config/tarnwick";

function fitCanvas() {
  const canvas = document.getElementById("canvas");
  const bar = document.getElementById("bar").offsetHeight;
  const width = Math.max(320, Math.min(window.innerWidth, (window.innerHeight - bar) * 4 / 3));
  canvas.style.width = Math.floor(width) + "px";
  canvas.style.height = Math.floor(width * 3 / 4) + "px";
}

// The program's options from the page's address: "?seed=5" plays every
// random draw from seed 5, as --seed does (the tests use it).
function programArguments() {
  const seed = new URLSearchParams(window.location.search).get("seed");
  return seed && /^[0-9]+$/.test(seed) ? ["--seed", seed] : [];
}

var Module = {
  canvas: document.getElementById("canvas"),
  arguments: programArguments(),
  noInitialRun: true,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  preRun: [() => {
    for (const directory of [kGameDirectory, kSettingsDirectory]) {
      FS.mkdirTree(directory);
      FS.mount(IDBFS, {}, directory);
    }
    // The stored files first, then the game.
    addRunDependency("tarnwick-storage");
    FS.syncfs(true, (error) => {
      if (error) console.error("the stored game files could not be read: " + error);
      removeRunDependency("tarnwick-storage");
    });
  }],
  onRuntimeInitialized: () => {
    fitCanvas();
    showMuted(storedMuted());
    document.getElementById("canvas").focus();
    Module.callMain(Module.arguments);
  },
};

// Called by the game after it replaced a file of its directory. One store
// runs at a time (each is one IndexedDB transaction, so a closed tab leaves
// the last whole store); changes made during it are stored right after.
let storing = false;
let storeAgain = false;

function tarnwickSaveFiles() {
  if (storing) {
    storeAgain = true;
    return;
  }
  storing = true;
  FS.syncfs(false, (error) => {
    if (error) console.error("the game files could not be stored: " + error);
    storing = false;
    if (storeAgain) {
      storeAgain = false;
      tarnwickSaveFiles();
    }
  });
}

// The printouts: the game appends every report to LPT1.TXT in its
// directory; the link hands the file over as a download.
function downloadPrintouts(event) {
  event.preventDefault();
  const path = kGameDirectory + "/LPT1.TXT";
  let text;
  try {
    text = FS.readFile(path);
  } catch (error) {
    document.getElementById("hint").textContent = "nothing has been printed yet";
    return;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
  link.download = "LPT1.TXT";
  link.click();
  URL.revokeObjectURL(link.href);
}

// The mute button silences the game's speaker and is remembered in the
// browser between visits.
const kMutedKey = "tarnwick-muted";

function storedMuted() {
  try {
    return window.localStorage.getItem(kMutedKey) === "1";
  } catch (error) {
    return false;  // storage refused: the sound plays
  }
}

function showMuted(muted) {
  const button = document.getElementById("mute");
  button.textContent = muted ? "Sound on" : "Mute";
  button.setAttribute("aria-pressed", muted ? "true" : "false");
  if (Module._tarnwick_set_muted) Module._tarnwick_set_muted(muted ? 1 : 0);
}

function toggleMuted() {
  const muted = !storedMuted();
  try {
    window.localStorage.setItem(kMutedKey, muted ? "1" : "0");
  } catch (error) {
    // not kept, but this visit still follows the button
  }
  showMuted(muted);
}

// The browser keeps Alt and its combinations for its menus; while the
// canvas has focus they are the game's. (SDL already keeps the function
// keys, the arrows and Ctrl combinations from the browser.)
function keepAltForTheGame(event) {
  if (event.altKey || event.key === "Alt") event.preventDefault();
}

// A button click leaves the keys with the game.
function backToTheGame() {
  document.getElementById("canvas").focus();
}

window.addEventListener("resize", fitCanvas);
const gameCanvas = document.getElementById("canvas");
gameCanvas.addEventListener("keydown", keepAltForTheGame);
gameCanvas.addEventListener("keyup", keepAltForTheGame);
document.getElementById("mute").addEventListener("click", () => {
  toggleMuted();
  backToTheGame();
});
document.getElementById("printouts").addEventListener("click", (event) => {
  downloadPrintouts(event);
  backToTheGame();
});
document.getElementById("fullscreen").addEventListener("click", () => {
  gameCanvas.requestFullscreen();
  backToTheGame();
});
gameCanvas.addEventListener("click", backToTheGame);

// Once loaded, the page plays offline too: a service worker keeps its files.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("service-worker.js").catch((error) => {
    console.warn("the page will not play offline: " + error);
  });
}
