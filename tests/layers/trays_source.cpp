// A trays source that reaches up into the shell: with trays' include roots it must not build.
#include "shell/app.h"
