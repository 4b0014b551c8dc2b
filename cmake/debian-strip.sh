#!/bin/sh
# strip as Debian's packaging strips: also without the compilers' .comment and .note sections.
exec strip --remove-section=.comment --remove-section=.note "$@"
