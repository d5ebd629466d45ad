// The two languages the utility speaks. Russian is the default: the utility
// began in Russian, and every text it showed then stays as it was.
#pragma once

namespace vetlomar::texts {

enum class Language { Russian, English };

}  // namespace vetlomar::texts
