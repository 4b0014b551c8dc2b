#include "app/game_program.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/data_dir.h"
#include "app/final_frame_backend.h"
#include "app/game_watch.h"
#include "app/play_options.h"
#include "app/product_settings.h"
#include "app/save_failure_notice.h"
#include "app/script_driver.h"
#include "app/script_lines.h"
#include "app/script_window.h"
#include "app/user_folders.h"
#include "app/user_folders_move.h"
#include "app/window_memory.h"
#include "app/window_shortcuts.h"
#include "board/board_controller.h"
#include "economy/economy.h"
#include "persistence/achievements.h"
#include "persistence/leaderboards.h"
#include "persistence/play_services_manager.h"
#include "persistence/player_preferences.h"
#include "persistence/storage.h"
#include "platform/engine/engine.h"
#include "platform/engine/main_loop.h"
#include "platform/files/atomic_file.h"
#include "platform/files/folder_lock.h"
#include "platform/log/log.h"
#include "platform/media/audio_backend.h"
#include "platform/media/headless_backend.h"
#include "platform/media/loop_port.h"
#include "platform/media/sdl_audio.h"
#include "platform/media/sdl_render_backend.h"
#include "platform/media/window.h"
#include "platform/prefs/preferences.h"
#include "platform/services/json_lines_analytics.h"
#include "platform/services/local_ad_client.h"
#include "platform/services/local_game_services_client.h"
#include "platform/services_screens/game_services_screens.h"
#include "rules/achievement_rules.h"
#include "scenes/game_scenes.h"
#include "scenes/house_ads.h"
#include "scenes/ui_kit.h"

#ifdef __EMSCRIPTEN__
#include "app/browser_page.h"
#include "platform/engine/browser_main_loop.h"
#endif

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

// A failed open leaves the stream in a failed state, so the write does nothing and the test at the
// end reports that case too.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// Where the frames go: a window, or nowhere (headless); a headless run that wants a
// picture draws its last frame into memory with the software renderer.
struct Output {
  // On success exactly one of window and offscreen is set, and it owns what backend points to.
  std::unique_ptr<Window> window;
  std::unique_ptr<RenderBackend> offscreen;
  // Borrowed from window or offscreen. It stays null only when opening failed, which is what
  // RunGame tests before it reads error.
  RenderBackend* backend = nullptr;
  // Headless with a screenshot: draws the last frame only.
  FinalFrameBackend* finalFrame = nullptr;
  std::string error;
};

Output OpenOutput(const PlayOptions& options, const Preferences& playerSettings) {
  Output output;
  if (!options.headless) {
    WindowOptions windowOptions;
    RecallWindow(playerSettings, windowOptions);
    if (options.window) {
      // A size for this run opens centred, as a window unless --fullscreen says otherwise.
      windowOptions.width = options.window->width;
      windowOptions.height = options.window->height;
      windowOptions.position.reset();
      windowOptions.fullscreen = false;
    }
    if (options.fullscreen) windowOptions.fullscreen = true;
    windowOptions.title = "Vantrel";
    windowOptions.windowClass = VANTREL_APP_ID;
    // The graphics card's renderer unless --renderer says otherwise; SDL_RENDER_DRIVER=software
    // (with SDL_FRAMEBUFFER_ACCELERATION=0) picks SDL's own too.
    windowOptions.softwareRenderer = options.renderer == WindowRenderer::Software;
    windowOptions.acceptSoftwareGl = options.renderer == WindowRenderer::Accelerated;
    WindowResult created = Window::Create(windowOptions);
    if (!created.window) {
      output.error = "no window: " + created.error;
      return output;
    }
    LogInfo("renderer: " + created.window->rendererChoice());
    output.window = std::move(created.window);
    output.backend = &output.window->Backend();
  } else if (options.screenshot) {
    SdlBackendResult created = SdlRenderBackend::CreateOffscreen(1080, 1920);
    if (!created.backend) {
      output.error = "no offscreen renderer for the screenshot: " + created.error;
      return output;
    }
    auto finalFrame = std::make_unique<FinalFrameBackend>(std::move(created.backend));
    output.finalFrame = finalFrame.get();
    output.offscreen = std::move(finalFrame);
  } else {
    output.offscreen = std::make_unique<HeadlessBackend>();
  }
  if (output.backend == nullptr) output.backend = output.offscreen.get();
  return output;
}

// The leaderboard and achievement screens in the game's own dark look.
GameServicesScreens::Look ServicesScreensLook() {
  GameServicesScreens::Look look;
  look.card = ui::kPanel;
  look.card.a = 255;  // nothing of the menu shows through the list
  look.header = ui::kMenuBackground;
  look.button = ui::kButtonBlue;
  look.title = {255, 255, 255, 255};
  look.ink = {255, 255, 255, 255};
  look.softInk = {170, 180, 205, 255};
  look.latest = ui::kGold;
  look.outline = ui::kInk;
  look.outlineWidth = 0.06f;
  return look;
}

// The game's achievements as they stand, for the achievements screen.
std::vector<GameServicesScreens::Achievement> AchievementLines() {
  std::vector<GameServicesScreens::Achievement> lines;
  for (const AchievementInfo& info : kAchievements) {
    lines.push_back({std::string(info.title), std::string(info.description),
                     Achievements::UnlockedOn(info.id)});
  }
  return lines;
}

// Reads the save data and the plain settings; an error when a file is refused, and a warning
// for one that cannot be read and is left as it is.
std::string LoadStores(Preferences& preferences, Preferences& playerSettings) {
  for (Preferences* store : {&preferences, &playerSettings}) {
    RemoveStaleTemporaryFiles(store->FilePath());
    const PreferencesLoadResult loaded = store->Load();
    if (loaded.outcome == PreferencesLoadResult::Outcome::Refused) return loaded.error;
    if (loaded.outcome == PreferencesLoadResult::Outcome::Kept) {
      LogWarning("The preferences could not be read and are left as they are: " + loaded.error);
    }
  }
  return {};
}

// The house advertising as the product settings have it; a seeded run shows the same ads.
LocalAdOptions AdOptionsFor(const ProductSettings& product, const PlayOptions& options,
                            Engine& engine) {
  LocalAdOptions adOptions;
  adOptions.loadDelay = product.AdLoadDelay;
  adOptions.fillRate = product.AdFillRate;
  adOptions.seed =
      options.seed ? static_cast<std::uint32_t>(*options.seed) : std::random_device{}();
  adOptions.ads = MakeHouseAds();
  adOptions.openPromoted = [&engine](const std::string& promoted) {
    OpenPromoted(engine.scenes(), promoted);
  };
  return adOptions;
}

GameScenesSetup ScenesSetupFor(const PlayOptions& options, const ProductSettings& product,
                               AnalyticsClient& analytics, GameServicesClient& gameServices,
                               AdClient& ads, Preferences& playerSettings) {
  GameScenesSetup setup;
  setup.firstGameMode = options.mode;
  setup.boardSeed = options.seed;
  setup.analytics = &analytics;
  setup.gameServices = &gameServices;
  setup.ads = &ads;
  setup.adUnits = {product.AdApplicationId, product.BannerAdUnit, product.InterstitialAdUnit,
                   product.RewardedVideoAdUnit};
  setup.preferences = &playerSettings;
  setup.musicFolder = MusicFolderForProcess();
  return setup;
}

// Draws one more frame into memory and writes it as PNG; false, said on `err`, when it
// cannot be written.
bool WriteScreenshot(Engine& engine, const Output& output, const std::filesystem::path& path,
                     std::FILE* err) {
  if (output.finalFrame != nullptr) output.finalFrame->StartDrawing();
  engine.drawPass().RequestCapture();
  engine.Frame(Engine::kTestStep);
  const std::vector<std::uint8_t> png = engine.drawPass().TakeCapture();
  if (png.empty() || !WriteFile(path, png)) {
    std::fprintf(err, "vantrel: the screenshot could not be written to %s\n",
                 path.string().c_str());
    return false;
  }
  return true;
}

// What drives and watches the frames of a run besides the game itself; the bot, the script
// and the window's memory only when the run has them.
struct FrameHooks {
  AutoplayBot* bot = nullptr;
  ScriptDriver* script = nullptr;
  GameWatch& watch;
  SaveFailureNotice& saveNotice;
  WindowShortcuts& shortcuts;
  WindowMemory* windowMemory = nullptr;
};

// Turns frames until the player quits or, with --exit-when-over, the final score shows:
// true in that case.
bool RunFrames(Engine& engine, const Output& output, const PlayOptions& options,
               const FrameHooks& hooks, Clock::time_point started, [[maybe_unused]] std::FILE* out,
               std::FILE* err) {
  AutoplayBot* bot = hooks.bot;
  ScriptDriver* script = hooks.script;
  // For the benchmarks: VANTREL_TIMING set prints first_frame_ms on stderr, and then
  // cascade_frame_ms for every frame drawn while a cascade runs.
  const bool reportTiming = std::getenv("VANTREL_TIMING") != nullptr;
  bool timingReported = false;
  Clock::time_point frameStarted;
  std::uint64_t presentedBefore = 0;
  bool over = false;
#ifdef __EMSCRIPTEN__
  BrowserPage page(engine, out, err);
#endif

  MainLoopOptions loop;
  loop.fixedStep = options.fixedStep;
  // Headless runs turn frame after frame as they always did; only a window rests.
  loop.restWhenIdle = output.window != nullptr;
  loop.beforeFrame = [&] {
    if (reportTiming) {
      frameStarted = Clock::now();
      presentedBefore = engine.drawPass().presentedFrames();
    }
    if (bot) bot->BeforeFrame();
#ifdef __EMSCRIPTEN__
    if (!page.BeforeFrame()) return false;
#endif
    return !script || script->BeforeFrame();
  };
  // The bot and the script act on the game clock, frame by frame.
  loop.keepTurning = [&] {
#ifdef __EMSCRIPTEN__
    if (page.scripting()) return true;
#endif
    return bot != nullptr || script != nullptr;
  };
  loop.afterFrame = [&] {
#ifdef __EMSCRIPTEN__
    page.AfterFrame();
#endif
    hooks.watch.AfterFrame();
    hooks.saveNotice.AfterFrame();
    hooks.shortcuts.AfterFrame(engine);
    if (hooks.windowMemory != nullptr) {
      hooks.windowMemory->Follow(output.window->Placement(), Clock::now());
    }
    // The first frame shown with the game in it (the start scene's own first frame is empty).
    if (reportTiming && !timingReported && engine.drawPass().presentedFrames() > 0 &&
        FindGameScene(engine.scenes())) {
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      std::fprintf(err, "first_frame_ms=%.1f\n", ms);
      timingReported = true;
    }
    if (reportTiming && engine.drawPass().presentedFrames() > presentedBefore) {
      const std::optional<GameSceneView> game = FindGameScene(engine.scenes());
      if (game && game->board != nullptr && game->board->isDestroying()) {
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - frameStarted).count();
        std::fprintf(err, "cascade_frame_ms=%.3f\n", ms);
      }
    }
    if (engine.input().quitRequested()) return true;
    over = options.exitWhenOver && hooks.watch.finalScoreShown();
    return over;
  };
  ClockPort clockPort;
  LoopPort& port = output.window ? static_cast<LoopPort&>(*output.window) : clockPort;
#ifdef __EMSCRIPTEN__
  RunBrowserMainLoop(engine, port, loop);
#else
  RunMainLoop(engine, port, loop);
#endif
  return over;
}

}  // namespace

int RunGame(const PlayOptions& options, Clock::time_point started, std::FILE* out, std::FILE* err) {
  const auto fail = [err](const std::string& message) {
    std::fprintf(err, "vantrel: %s\n", message.c_str());
    return 1;
  };

#ifdef __EMSCRIPTEN__
  BrowserPage::RouteLogToConsole();
#endif
  std::unique_ptr<ScriptLines> scriptLines;
  if (options.script) {
    ScriptLines::OpenResult opened = ScriptLines::Open(*options.script);
    if (!opened.lines) {
      std::fprintf(err, "vantrel: %s\n", opened.error.c_str());
      return 2;
    }
    scriptLines = std::move(opened.lines);
  }

  const ProductSettingsResult settings =
      FindProductSettings(ProductSettingsLookupForProcess(options.settingsFile));
  if (!settings.settings) return fail(settings.error);
  const UserFoldersResult prepared = PrepareUserFolders(DataDirLookupForProcess(options.dataDir));
  if (!prepared.folders) return fail(prepared.error);
  const UserFolders& folders = *prepared.folders;
  // One game per folder: two would each pay out and the last save would win.
  const UserFoldersLock folderLock = HoldUserFolders(folders);
  if (!folderLock.error.empty()) return fail(folderLock.error);
  // Before anything saves: it finishes the events of a save that a kill kept from the log.
  JsonLinesAnalytics analytics(MoveAnalyticsLog(folders), folders.data / kPreferencesFileName);

  // The save data, and apart from it the plain settings.
  Preferences preferences(folders.data / kPreferencesFileName);
  Preferences playerSettings(folders.config / kPlayerSettingsFileName);
  if (const std::string refused = LoadStores(preferences, playerSettings); !refused.empty()) {
    return fail(refused);
  }
  MovePlainSettings(preferences, playerSettings);
  PlayerPreferences::Load(&playerSettings, options.reducedMotion);
  const ProductSettings& product = *settings.settings;
  const Storage::InitResult storage =
      Storage::Init(preferences, product.password, product.SaltKey, product.VIKey);
  if (!storage.ok) return fail("device storage: " + storage.error);

  InitEconomy(&analytics);
  Achievements::Connect(&preferences);
  Leaderboards::Configure(product.TimeAttackLeaderboard, product.LimitedTurnsLeaderboard);
  LocalGameServicesClient gameServices(folders.data);
  PlayServicesManager::Connect(
      {&gameServices, &analytics, &preferences, [] { return std::vector<std::uint8_t>{}; }});

  Output output = OpenOutput(options, playerSettings);
  if (output.backend == nullptr) return fail(output.error);
  std::unique_ptr<AudioBackend> audio;
  if (!options.headless) audio = OpenAudio();

  Engine engine(*output.backend, audio.get());
  LocalAdClient ads(engine, AdOptionsFor(product, options, engine));
  RegisterGameScenes(engine.scenes(), ScenesSetupFor(options, product, analytics, gameServices, ads,
                                                     playerSettings));
  GameServicesScreens servicesScreens(engine.scenes(),
                                      {{{"Time Attack", product.TimeAttackLeaderboard},
                                        {"Limited Turns", product.LimitedTurnsLeaderboard}},
                                       [&gameServices](const std::string& id, int limit) {
                                         return gameServices.TopScores(id, limit);
                                       },
                                       AchievementLines,
                                       ServicesScreensLook()});
  gameServices.SetScreenHandler(
      [&servicesScreens](GameServicesScreen screen) { servicesScreens.Show(screen); });
  if (engine.scenes().LoadSceneNow(kStartSceneName) == nullptr) {
    return fail("the start scene could not be built");
  }

  std::unique_ptr<AutoplayBot> bot;
  if (options.autoplay) bot = std::make_unique<AutoplayBot>(engine, options.seed.value_or(1));
  std::unique_ptr<ScriptDriver> script;
  if (scriptLines) {
    script = std::make_unique<ScriptDriver>(
        engine, std::move(scriptLines), options.fixedStep, out, err,
        WindowControlsFor(output.window.get(),
                          dynamic_cast<HeadlessBackend*>(output.offscreen.get())));
  }
  GameWatch watch(engine);
  SaveFailureNotice saveNotice(engine, folders.data, [&gameServices] {
    return Storage::SaveFailing() || gameServices.HasUnrecordedScores();
  });
  WindowShortcuts shortcuts(output.window.get());
  // What the command line asked for is not kept unless the player changes the window.
  const bool windowForThisRun = options.window || options.fullscreen;
  std::optional<WindowMemory> windowMemory;
  if (output.window) {
    windowMemory.emplace(
        playerSettings, windowForThisRun ? output.window->Placement() : KeptWindow(playerSettings));
  }
  const bool over = RunFrames(engine, output, options,
                              {bot.get(), script.get(), watch, saveNotice, shortcuts,
                               windowMemory ? &*windowMemory : nullptr},
                              started, out, err);

  GameSummary summary = watch.Summary();
  int status = script ? script->exitStatus() : 0;
  if (options.screenshot && !WriteScreenshot(engine, output, *options.screenshot, err)) status = 1;
  if (windowMemory) windowMemory->Keep(output.window->Placement());
  engine.scenes().UnloadAll();
  // The last chance for whatever could not be saved during the run.
  Storage::Commit();
  summary.saved = gameServices.RetryUnrecordedScores() && !Storage::SaveFailing();
  if (over) {
    std::fprintf(out, "%s\n", SummaryJson(summary).c_str());
    std::fflush(out);
  }
  if (!summary.saved) {
    std::fprintf(err, "vantrel: progress could not be saved in %s\n",
                 folders.data.string().c_str());
    if (status == 0) status = 1;  // a script's own failure (2) says more
  }
  return status;
}

}  // namespace vantrel
