// Times a program from its start to its first painted window, as another
// client of the X server sees the screen: the clock starts before the
// program is started, and stops when a window it mapped shows on the screen
// something else than what was there before it started, and more than one
// colour. Prints each run, then the median, least and most over the runs,
// with the program's CPU time up to then (it is ended as soon as its window
// shows). One first run, which finds files and fonts cold, is shown apart.
//
//   first_paint [--runs N] [--cwd DIR] -- COMMAND [ARGUMENT...]
//
// DISPLAY names the X server: an Xvfb without a window manager, so that
// only the program draws on its screen (bench/window/start.sh sets one up).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGiveUpMs = 20000;

struct Run {
  double mappedMs = 0;
  double paintedMs = 0;
  double cpuMs = 0;
};

struct Rect {
  Window window = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

int Usage() {
  std::fputs("usage: first_paint [--runs N] [--cwd DIR] -- COMMAND [ARGUMENT...]\n", stderr);
  return 2;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A window that went away between its mapping and our question is no error.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

std::uint32_t Pixel(const XImage& image, int x, int y) {
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line + x * 4, 4);
  return pixel & 0xFFFFFFu;
}

// Whether the screen inside the rectangle differs from the screen before
// the start, and holds more than one colour.
bool Painted(Display* display, Window root, const XImage& before, const Rect& rect) {
  XImage* now = XGetImage(display, root, rect.x, rect.y, static_cast<unsigned>(rect.width),
                          static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
  if (now == nullptr) return false;
  bool changed = false, coloured = false;
  const std::uint32_t first = Pixel(*now, 0, 0);
  for (int y = 0; y < rect.height && !(changed && coloured); ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const std::uint32_t pixel = Pixel(*now, x, y);
      changed = changed || pixel != Pixel(before, rect.x + x, rect.y + y);
      coloured = coloured || pixel != first;
    }
  }
  XDestroyImage(now);
  return changed && coloured;
}

// The mapped window's place on the screen, cut to the screen; nothing for
// a window too small to be the program's window.
bool PlaceOf(Display* display, Window window, int screenWidth, int screenHeight, Rect& rect) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  const int left = std::max(0, attributes.x), top = std::max(0, attributes.y);
  const int right = std::min(screenWidth, attributes.x + attributes.width + 2 * attributes.border_width);
  const int bottom = std::min(screenHeight, attributes.y + attributes.height + 2 * attributes.border_width);
  if (right - left < 16 || bottom - top < 16) return false;
  rect = Rect{window, left, top, right - left, bottom - top};
  return true;
}

bool RunOnce(Display* display, char** command, const char* folder, Run& run) {
  const Window root = DefaultRootWindow(display);
  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  const int screenHeight = DisplayHeight(display, DefaultScreen(display));
  XSync(display, True);  // drops the events of earlier runs
  XImage* before = XGetImage(display, root, 0, 0, static_cast<unsigned>(screenWidth),
                             static_cast<unsigned>(screenHeight), AllPlanes, ZPixmap);
  if (before == nullptr || before->bits_per_pixel != 32) {
    std::fputs("first_paint: needs a screen of 24 or 32 bits a pixel\n", stderr);
    return false;
  }

  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (folder != nullptr && ::chdir(folder) != 0) _exit(126);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (nowhere >= 0) ::dup2(nowhere, STDOUT_FILENO);
    ::execvp(command[0], command);
    _exit(127);
  }

  std::vector<Rect> mapped;
  bool painted = false;
  while (!painted && MillisecondsSince(start) < kGiveUpMs) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) {
        Rect rect;
        if (PlaceOf(display, event.xmap.window, screenWidth, screenHeight, rect)) {
          if (mapped.empty()) run.mappedMs = MillisecondsSince(start);
          mapped.push_back(rect);
        }
      } else if (event.type == UnmapNotify || event.type == DestroyNotify) {
        const Window gone = event.type == UnmapNotify ? event.xunmap.window : event.xdestroywindow.window;
        std::erase_if(mapped, [gone](const Rect& rect) { return rect.window == gone; });
      }
    }
    for (const Rect& rect : mapped) painted = painted || Painted(display, root, *before, rect);
    if (painted) {
      run.paintedMs = MillisecondsSince(start);
    } else if (::waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "first_paint: %s ended before it painted a window\n", command[0]);
      XDestroyImage(before);
      return false;
    } else {
      ::usleep(1000);
    }
  }
  XDestroyImage(before);

  ::kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  if (!painted) std::fprintf(stderr, "first_paint: no painted window within %d ms\n", kGiveUpMs);
  // The server takes the window away; the next run starts from a bare screen.
  ::usleep(300000);
  return painted;
}

struct Spread {
  double median = 0, least = 0, most = 0;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

void PrintRun(const char* what, const Run& run) {
  std::printf("%s mapped %6.1f ms   painted %6.1f ms   cpu %6.1f ms\n", what, run.mappedMs, run.paintedMs,
              run.cpuMs);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 9;
  const char* folder = nullptr;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--cwd") == 0 && i + 1 < argc) {
      folder = argv[++i];
    } else {
      return Usage();
    }
  }
  if (i + 1 >= argc || runs < 1) return Usage();
  char** command = argv + i + 1;

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("first_paint: cannot open the display named by DISPLAY\n", stderr);
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

  Run cold;
  if (!RunOnce(display, command, folder, cold)) return 1;
  PrintRun("cold run:", cold);
  std::vector<double> mappedTimes, paintedTimes, cpuTimes;
  for (int n = 0; n < runs; ++n) {
    Run run;
    if (!RunOnce(display, command, folder, run)) return 1;
    PrintRun("run:     ", run);
    mappedTimes.push_back(run.mappedMs);
    paintedTimes.push_back(run.paintedMs);
    cpuTimes.push_back(run.cpuMs);
  }
  XCloseDisplay(display);

  const Spread painted = SpreadOf(paintedTimes), mapped = SpreadOf(mappedTimes), cpu = SpreadOf(cpuTimes);
  std::printf("start -> first painted window: runs %d  median %.1f ms  least %.1f ms  most %.1f ms\n", runs,
              painted.median, painted.least, painted.most);
  std::printf("  (window mapped: median %.1f ms; CPU time of the program until then: median %.1f ms, "
              "least %.1f ms, most %.1f ms)\n",
              mapped.median, cpu.median, cpu.least, cpu.most);
  return 0;
}
