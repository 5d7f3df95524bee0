// Compiled as the code of the program's subsystems is: no Qt header may be
// within its reach, whichever module and whichever spelling.
#if __has_include(<QtCore/qglobal.h>) || __has_include(<QtGlobal>) || __has_include(<QPainter>) || \
    __has_include(<QWidget>) || __has_include(<QSvgRenderer>) || __has_include(<QTest>)
#error "a Qt header is on the include path of the subsystems"
#endif
