#pragma once

#include "ui/RequestChannel.h"

#include <cstdint>

class QWidget;

// The tick's reading of the toolbar: adopt its request as the view's mode,
// and serve the two requests that show a floating dialog. Returns true when
// the request is Exit; ending the program is the caller's job.
bool pollRequest(std::int32_t& mode, RequestChannel* toolbar, QWidget* musicDialog,
                 QWidget* backgroundDialog);

// Centre a dialog over its owner (over the screen when it has none) and show it.
void showCentred(QWidget* dialog);
