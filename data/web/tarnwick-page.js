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
    Module.callMain(Module.arguments);
  },
};

// Called by the game after it replaced a file of its directory.
function tarnwickSaveFiles() {
  FS.syncfs(false, (error) => {
    if (error) console.error("the game files could not be stored: " + error);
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

window.addEventListener("resize", fitCanvas);
document.getElementById("printouts").addEventListener("click", downloadPrintouts);
document.getElementById("fullscreen").addEventListener("click", () => {
  document.getElementById("canvas").requestFullscreen();
});
document.getElementById("canvas").addEventListener("click", (event) => {
  event.target.focus();
});
