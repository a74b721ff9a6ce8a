# cmake -DFROM=<folder> -DTO=<folder> -P CopyFolder.cmake: copies the folder's
# contents when it exists.
if(EXISTS "${FROM}")
  file(COPY "${FROM}/" DESTINATION "${TO}")
endif()
