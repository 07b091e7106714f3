/*
 * Compares each report of window facts with the remembered ones to decide on a notification.
 */
#include "panel/resize_filter.h"

namespace varnholt {

bool ResizeFilter::Notifies(const WindowFacts& now) {
    bool notify = false;
    if (now.shown && !everShown_) {
        everShown_ = true;
        notify = true;
    }
    if (started_ && now.state != state_) notify = true;
    state_ = now.state;
    // A minimised size is never stored, so a restore compares against the size before it.
    if (now.state != WindowState::Minimised) {
        if (started_ && (now.width != width_ || now.height != height_)) notify = true;
        width_ = now.width;
        height_ = now.height;
    }
    started_ = true;
    return notify;
}

}  // namespace varnholt
