/*
 * Defines one ReadingState for the namespace, starting with reading allowed.
 */
#include "reading/ReadingState.h"

namespace reading {
ReadingState readingState;
}
