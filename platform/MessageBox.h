#pragma once

#include <functional>
#include <string>

class QWidget;

namespace platform {

enum class MessageIcon { None, Exclamation };

// The program's one way to tell the user about a failure: a modal message
// box with an OK button, echoed as a line on stderr. An empty caption is
// the application's name.
void showMessage(const std::string& text, const std::string& caption = {}, QWidget* owner = nullptr,
                 MessageIcon icon = MessageIcon::None);

// Tests replace the box with a sink that records the text and caption.
using MessageSink = std::function<void(const std::string& text, const std::string& caption)>;
void setMessageSink(MessageSink sink);

}  // namespace platform
