# The magic of the .xom file type, written into ${BRINDLE_APP_ID}.xml.
#
# A container's first bytes carry nothing to go by, but its layout does: the
# type count n (16 bits at offset 24) places the string block's tag "STRS"
# after the n type records: at 64 n + 80, or at 64 n + 96 where the string
# block starts at 64 n + 100. A match needs both, the count and the tag where
# that count puts it: one rule per count. File managers read
# the first 4096 bytes of a file for magic, so the rules go up to the
# largest count whose tag still lies inside them; a container with more types
# is known by its name alone.
set(magic_bytes 4096)
math(EXPR last_tag_offset "${magic_bytes} - 4")
set(magic "    <magic priority=\"50\">\n")
set(n 0)
while(TRUE)
    math(EXPR short_tag "64 * ${n} + 80")
    math(EXPR long_tag "64 * ${n} + 96")
    if(long_tag GREATER last_tag_offset)
        break()
    endif()
    string(APPEND magic
        "      <match type=\"little16\" value=\"${n}\" offset=\"24\">\n"
        "        <match type=\"string\" value=\"STRS\" offset=\"${short_tag}\"/>\n"
        "        <match type=\"string\" value=\"STRS\" offset=\"${long_tag}\"/>\n"
        "      </match>\n")
    math(EXPR n "${n} + 1")
endwhile()
string(APPEND magic "    </magic>")
set(BRINDLE_XOM_MAGIC "${magic}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${BRINDLE_APP_ID}.xml.in
    ${CMAKE_CURRENT_BINARY_DIR}/${BRINDLE_APP_ID}.xml @ONLY)
