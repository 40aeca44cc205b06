/*
 * Writes the displayed string to a dump under the field name text.
 */
#include "platform/ui/Text.h"

#include "platform/runtime/DumpWriter.h"

namespace engine {

void Text::DumpObjectFields(DumpWriter& out) const {
    out.Field("text", text);
}

}  // namespace engine
