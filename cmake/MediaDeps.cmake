# Third-party libraries of platform_media; sets DOLLCLUB_MEDIA_LIBS.
set(DOLLCLUB_MEDIA_LIBS)
