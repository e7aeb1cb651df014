// An unseen wall: it writes depth alone, and so hides what lies behind it and is drawn after it.

#pragma color off
#pragma depth write
#pragma cull off
#pragma queue 3000

#ifdef VERTEX
void main() { gl_Position = ClipPosition(); }
#endif

#ifdef FRAGMENT
void main() { fragColor = vec4(0.0); }
#endif
