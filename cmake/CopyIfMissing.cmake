# Part of Tarnwick, under the MIT licence (see LICENSE).
# cmake -DFROM=file -DTO=file -P CopyIfMissing.cmake: copies FROM to TO
# only when TO does not exist yet, so a file the user has changed stays.
if(NOT EXISTS "${TO}")
  file(COPY_FILE "${FROM}" "${TO}")
endif()
