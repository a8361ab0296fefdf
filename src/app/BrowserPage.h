#pragma once
// The program in a browser page: the page calls one frame per animation frame (nothing may block
// or sleep), so Run starts the App, hands its frame to the browser and returns; the App lives on
// until its run is over, when the page is told the exit status (and shows the error lines on a
// status other than 0). Desktop builds never use it.
#include "app/AppOptions.h"

namespace app {

class BrowserPage {
public:
    // Starts the program; returns at once (the browser drives its frames from then on).
    static void Run(AppOptions options);
    // Tells the page the program has stopped with `status`.
    static void ReportStopped(int status);
};

}  // namespace app
