#!/usr/bin/env bash
# The library allocates nothing at run time: it must not import an allocator
# (malloc and its relatives, or the C++ operators new and delete).
#   check-no-allocation.sh NM LIBRARY
set -euo pipefail
nm=$1
library=$2
imports=$("$nm" -D --undefined-only "$library" | awk '{ print $NF }' | sed 's/@.*//')
allocators=$(grep -E '^(malloc|calloc|realloc|reallocarray|free|aligned_alloc|posix_memalign|memalign|valloc|pvalloc|strdup|strndup|_Zn[wa].*|_Zd[la].*)$' <<<"$imports" || true)
if [ -n "$allocators" ]; then
  echo "the library imports allocation functions:" >&2
  echo "$allocators" >&2
  exit 1
fi
echo "no allocator among the $(wc -l <<<"$imports") imported symbols"
