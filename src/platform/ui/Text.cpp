/*
 * Strips tags at each call; the namespace prefix is needed because the RichText flag hides the
 * class.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RichText.h"

namespace platform {

std::string Text::DisplayedText() const {
    return RichText ? platform::RichText::Strip(mText) : mText;
}

}  // namespace platform
